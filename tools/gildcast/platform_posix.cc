/*
 * POSIX platform parts: the command line as argv joined with blanks, a sleep, and '/' as the
 * separator.
 */
#include <time.h>

#include "convert.h"

namespace gildcast {

std::string RawCommandLine(int argc, char** argv) {
  std::string line;
  for (int i = 0; i < argc; ++i) line += (i ? " " : "") + std::string(argv[i]);
  return line;
}

void SleepMs(int ms) {
  // Example: 1500 ms becomes 1 s and 500,000,000 ns.
  struct timespec ts = {ms / 1000, (ms % 1000) * 1000000L};
  nanosleep(&ts, nullptr);
}

char NativeSeparator() { return '/'; }

}  // namespace gildcast
