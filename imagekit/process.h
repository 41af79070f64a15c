// Starting an outside program hidden and waiting for it while the user interface
// keeps running. process_win32.cc / process_posix.cc.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace imagekit {

inline constexpr int kNotStarted = -9;

// Starts the command line with its window hidden and polls its exit code until it
// is no longer "still active", calling `pump` between polls. 0 = waited for the
// end, -9 = the process could not be started. No time limit.
// On Windows the program is found as CreateProcess finds it (the calling
// program's folder first); elsewhere a bare name is looked for in the calling
// program's folder, then along PATH.
int RunAndWait(std::string_view command, const std::function<void()>& pump);

// Dispatches the window messages waiting for this thread (nothing on Linux).
void PumpMessages();

// The seam for callers that start programs, so tests can stand in for them.
class ProcessRunner {
 public:
  virtual ~ProcessRunner() = default;
  virtual int RunAndWait(const std::string& command) = 0;
};

class SystemRunner : public ProcessRunner {
 public:
  int RunAndWait(const std::string& command) override { return imagekit::RunAndWait(command, PumpMessages); }
};

// Records the command lines and answers 0.
class RecordingRunner : public ProcessRunner {
 public:
  int RunAndWait(const std::string& command) override {
    commands.push_back(command);
    return status;
  }
  std::vector<std::string> commands;
  int status = 0;
};

}  // namespace imagekit
