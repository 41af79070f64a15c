// The kit's one rule for splitting a command line: blanks (space, tab) separate
// arguments; an argument that starts with a double quote may hold blanks and
// ends at the next double quote (the quotes are removed); empty arguments are
// dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kit {

std::vector<std::string> SplitCommandLine(std::string_view line);

// The arguments after the program name. On Windows the raw command line split
// by SplitCommandLine (a quoted folder ending in "\" stays as written); elsewhere
// argv as the shell split it, empty arguments dropped.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace kit
