/*
 * Splits a command line into arguments at spaces and tabs, and takes a double-quoted run as one
 * argument without its quotes.
 */
#include "command_line.h"

namespace kit {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> args;
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    std::size_t begin = i, end;
    if (line[i] == '"') {
      begin = i + 1;
      end = line.find('"', begin);
      if (end == std::string_view::npos) end = line.size();
      // An unclosed quote runs to the end of the line; otherwise scanning resumes just past the
      // closing quote, so "a b"c yields a b and c.
      i = end == line.size() ? end : end + 1;
    } else {
      end = i;
      while (end < line.size() && !IsBlank(line[end])) ++end;
      i = end;
    }
    if (end > begin) args.emplace_back(line.substr(begin, end - begin));
  }
  return args;
}

}  // namespace kit
