// The converter stand-in: parses the converter command lines and writes a GAO.
#pragma once

#include <string>
#include <vector>

namespace gildcast {

struct Job {
  std::string source;
  std::string alpha;      // -aFILE: alpha from the red channel of FILE
  std::string out_dir;    // -oDIR
  bool lower_left = false;  // -lb: the lower-left pixel's colour becomes transparent
  int x = 0, y = 0;
  int wait_ms = 0;        // -wMS: wait before writing (to test waiting callers)
};

// Reads SOURCE [-lb] [-aALPHA] -oDIR X Y [-wMS] in any order after SOURCE.
bool ParseJob(const std::vector<std::string>& args, Job* job, std::string* error);
// outdir + the source's name up to its first "." + ".GAO".
std::string OutputPath(const Job& job);
// Converts; false with a reason.
bool Run(const Job& job, std::string* error);

// Platform files: the whole command line as received (the raw line on Windows,
// the arguments joined with blanks elsewhere), the wait, the separator.
std::string RawCommandLine(int argc, char** argv);
// Appends the line and a line feed to the file named by GILDCAST_LOG, when set,
// so tests can read every command line in order.
void RecordCommandLine(const std::string& line);
void SleepMs(int ms);
char NativeSeparator();

}  // namespace gildcast
