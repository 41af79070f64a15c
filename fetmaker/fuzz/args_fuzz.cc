// fetmaker's command-line splitting and option reading on any bytes.
#include <cstdint>
#include <string>

#include "args.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const auto args = fetmaker::SplitCommandLine(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!args.empty()) (void)fetmaker::ParseArguments(std::vector<std::string>(args.begin() + 1, args.end()));
  return 0;
}
