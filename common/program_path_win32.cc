/*
 * Asks GetModuleFileNameA for the executable's path, doubling the buffer whenever the result may
 * have been truncated.
 */
#include <windows.h>

#include <vector>

#include "program_path.h"

namespace kit {

std::string ProgramPath() {
  std::vector<char> buf(MAX_PATH + 1);
  for (;;) {
    const DWORD n = GetModuleFileNameA(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return {};
    if (n < buf.size() - 1) return std::string(buf.data(), n);
    buf.resize(buf.size() * 2);
  }
}

}  // namespace kit
