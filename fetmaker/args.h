// Command line of fetmaker: a folder and, anywhere, the option "/2".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fetmaker {

// Splits a whole command line at blanks; a double-quoted argument may hold blanks
// and ends at the next double quote; empty arguments are dropped. The program name
// is the first element.
std::vector<std::string> SplitCommandLine(std::string_view line);

// The arguments after the program name, as the platform hands them over.
std::vector<std::string> ProgramArguments(int argc, char** argv);

struct Options {
  std::optional<std::string> folder;
  bool format2 = false;
};

// "/2" alone, or followed directly by "=" and any text, selects format 2; the
// first other non-empty argument is the folder.
Options ParseArguments(const std::vector<std::string>& args);

}  // namespace fetmaker
