// Header-only test images and a busy pointer that counts, for the apply tests.
#pragma once

#include <string>
#include <vector>

#include "apply.h"

namespace spotsmith::testing {

// Builds a 48-byte HPG image starting with "HP", x at bytes 38–39 and y at bytes 42–43, low byte
// first; only the low 16 bits of each value are stored.
inline std::string Hpg(int x, int y, char fill = 'h') {
  std::string b(48, fill);
  b[0] = 'H';
  b[1] = 'P';
  b[38] = static_cast<char>(x & 0xFF);
  b[39] = static_cast<char>(x >> 8);
  b[42] = static_cast<char>(y & 0xFF);
  b[43] = static_cast<char>(y >> 8);
  return b;
}

// Builds a 64-byte image with "GAO" at bytes 36–38, x at 56–57 and y at 60–61, low byte first.
inline std::string Gao(int x, int y, char fill = 'g') {
  std::string b(64, fill);
  b.replace(36, 3, "GAO");
  b[56] = static_cast<char>(x & 0xFF);
  b[57] = static_cast<char>(x >> 8);
  b[60] = static_cast<char>(y & 0xFF);
  b[61] = static_cast<char>(y >> 8);
  return b;
}

// Records the last state passed to Set and how many times Set was called.
class CountingBusy : public BusyPointer {
 public:
  void Set(bool b) override {
    busy = b;
    ++changes;
  }
  bool busy = false;
  int changes = 0;
};

}  // namespace spotsmith::testing
