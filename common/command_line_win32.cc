#include <windows.h>

#include "command_line.h"

namespace kit {

// The raw command line, split by the kit's own rule rather than the C runtime's.
std::vector<std::string> ProgramArguments(int, char**) {
  std::vector<std::string> args = SplitCommandLine(GetCommandLineA());
  if (!args.empty()) args.erase(args.begin());
  return args;
}

}  // namespace kit
