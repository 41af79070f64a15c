/*
 * Runs an outside program on POSIX by splitting the command line into arguments and spawning the
 * first one. A bare name is taken from the calling program's folder when it exists there,
 * otherwise posix_spawnp searches PATH. The child is then polled without blocking every 20 ms,
 * with the pump called between polls.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <cerrno>

#include "command_line.h"
#include "files.h"
#include "process.h"

extern char** environ;

namespace imagekit {

void PumpMessages() {}

int RunAndWait(std::string_view command, const std::function<void()>& pump) {
  std::vector<std::string> args = kit::SplitCommandLine(command);
  if (args.empty()) return kNotStarted;
  std::string program = args[0];
  if (program.find('/') == std::string::npos && PathExists(ProgramFolder() + program))
    program = ProgramFolder() + program;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return kNotStarted;
  for (;;) {
    int status;
    pid_t r = waitpid(pid, &status, WNOHANG);
    // An interrupted waitpid is simply retried; any other error ends the wait, and 0 is still
    // returned.
    if (r == pid || (r < 0 && errno != EINTR)) break;
    if (pump) pump();
    struct timespec ts = {0, 20 * 1000000L};
    nanosleep(&ts, nullptr);
  }
  return 0;
}

}  // namespace imagekit
