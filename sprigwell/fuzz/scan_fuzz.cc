// The declaration scanner on any bytes, as a script text.
#include <cstdint>
#include <string>

#include "scanner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  sprigwell::TScriptReader in(std::string_view(reinterpret_cast<const char*>(data), size));
  std::size_t count = 0;
  (void)sprigwell::ScanScript(in, "fuzz.dde", [&](sprigwell::Declaration&& d) { count += d.name.size(); });
  return 0;
}
