// Command line of fetmaker: a folder and, anywhere, the option "/2".
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fetmaker {

struct Options {
  std::optional<std::string> folder;
  bool format2 = false;
};

// "/2" alone, or followed directly by "=" and any text, selects format 2; the
// first other non-empty argument is the folder.
Options ParseArguments(const std::vector<std::string>& args);

}  // namespace fetmaker
