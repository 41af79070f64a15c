// The kit's command-line splitting (fetmaker's and spotsmith's start-up on
// Windows) and fetmaker's option reading on any bytes.
#include <cstdint>
#include <string>

#include "args.h"
#include "command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const auto args = kit::SplitCommandLine(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!args.empty()) (void)fetmaker::ParseArguments(std::vector<std::string>(args.begin() + 1, args.end()));
  return 0;
}
