// Test images and a converter that records its calls for the apply tests.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "apply.h"
#include "files.h"
#include "paths.h"
#include "test_util.h"

namespace spotsmith::testing {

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

inline std::string Gao(int x, int y, char fill = 'g') {
  std::string b(64, fill);
  b.replace(36, 3, "GAO");
  b[56] = static_cast<char>(x & 0xFF);
  b[57] = static_cast<char>(x >> 8);
  b[60] = static_cast<char>(y & 0xFF);
  b[61] = static_cast<char>(y >> 8);
  return b;
}

struct ConverterCall {
  std::string src, outdir;
  int x, y, opaque;
  bool operator==(const ConverterCall&) const = default;
};

// Writes outdir + base name of src + ".GAO" carrying the offsets it was
// given, or fails to start for the sources listed in `refuse`.
class RecordingConverter : public Converter {
 public:
  int Convert(const std::string& src, const std::string& outdir, int x, int y,
              int opaque) override {
    calls.push_back({src, outdir, x, y, opaque});
    for (const std::string& r : refuse) {
      if (imagekit::ToLower(src).find(imagekit::ToLower(r)) != std::string::npos) return -9;
    }
    std::string out = outdir + imagekit::ToUpper(imagekit::BaseNameOf(src)) + ".GAO";
    imagekit::RemoveFile(out);
    std::ofstream(out, std::ios::binary) << Gao(x, y, static_cast<char>('0' + opaque));
    return 0;
  }
  std::vector<ConverterCall> calls;
  std::vector<std::string> refuse;
};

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
