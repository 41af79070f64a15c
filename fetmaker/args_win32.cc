#include <windows.h>

#include "args.h"

namespace fetmaker {

// The raw command line, split by the program's own rule rather than the C runtime's.
std::vector<std::string> ProgramArguments(int, char**) {
  std::vector<std::string> args = SplitCommandLine(GetCommandLineA());
  if (!args.empty()) args.erase(args.begin());
  return args;
}

}  // namespace fetmaker
