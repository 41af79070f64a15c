#include "args.h"

namespace fetmaker {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t BlankAt(std::string_view line, std::size_t from) {
  while (from < line.size() && !IsBlank(line[from])) ++from;
  return from;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> args;
  std::size_t i = 0;
  while (i < line.size()) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    std::string arg;
    if (line[i] == '"') {
      const std::size_t close = line.find('"', i + 1);
      const std::size_t end = close == std::string_view::npos ? line.size() : close;
      arg = line.substr(i + 1, end - i - 1);
      i = end == line.size() ? end : end + 1;
    } else {
      const std::size_t end = BlankAt(line, i);
      arg = line.substr(i, end - i);
      i = end;
    }
    if (!arg.empty()) args.push_back(std::move(arg));
  }
  return args;
}

Options ParseArguments(const std::vector<std::string>& args) {
  Options options;
  for (const std::string& arg : args) {
    if (arg.empty()) continue;
    if (arg == "/2" || arg.rfind("/2=", 0) == 0) {
      options.format2 = true;
    } else if (!options.folder) {
      options.folder = arg;
    }
  }
  return options;
}

}  // namespace fetmaker
