/*
 * Windows platform parts: the raw command line, Sleep, and '\' as the separator.
 */
#include <windows.h>

#include "convert.h"

namespace gildcast {

std::string RawCommandLine(int, char**) { return GetCommandLineA(); }

void SleepMs(int ms) { Sleep(static_cast<DWORD>(ms)); }

char NativeSeparator() { return '\\'; }

}  // namespace gildcast
