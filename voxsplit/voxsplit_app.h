// The voxsplit command line: extract every clip of one archive, or join chosen clips.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace voxsplit {

// The output name with its extension set to ".wav" (code page 932 aware).
std::string WavNameFor(const std::string& output);

// An archive argument of join mode: "archive" or "archive,index,index...".
struct ArchiveArg {
  std::string archive;
  bool all = true;                // no comma: every clip in order
  std::vector<uint64_t> indexes;  // after a comma; numbers past 2^64 - 1 stay at that
};
ArchiveArg ParseArchiveArg(const std::string& arg);

// Runs the program on its arguments (without the program name); returns the exit code.
int RunVoxsplit(const std::vector<std::string>& args);

}  // namespace voxsplit
