#include <windows.h>

#include "convert.h"

namespace gildcast {

// The raw command line, so that a quoted folder ending in "\" stays as written.
std::vector<std::string> CommandArgs(int, char**) {
  std::vector<std::string> all = SplitCommand(GetCommandLineA());
  if (!all.empty()) all.erase(all.begin());
  return all;
}

std::string RawCommandLine(int, char**) { return GetCommandLineA(); }

void SleepMs(int ms) { Sleep(static_cast<DWORD>(ms)); }

char NativeSeparator() { return '\\'; }

}  // namespace gildcast
