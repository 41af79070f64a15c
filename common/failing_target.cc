#include "failing_target.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace kit::testing {

const char* WriteFailureName(WriteFailure failure) {
  switch (failure) {
    case WriteFailure::kFullDisk:
      return "full disk";
    case WriteFailure::kReadOnly:
      return "read-only";
    case WriteFailure::kMissingFolder:
      return "missing folder";
    case WriteFailure::kHeldOpen:
      return "held open";
  }
  return "?";
}

std::string ListFiles(const std::string& root, const std::string& skip) {
  namespace fs = std::filesystem;
  std::vector<std::pair<std::string, std::string>> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string rel = it->path().lexically_relative(root).generic_string();
    if (rel == skip) continue;
    std::ifstream in(it->path(), std::ios::binary);
    files.emplace_back(rel, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  std::sort(files.begin(), files.end());
  std::string out;
  for (const auto& [name, content] : files) out += name + "=" + content + "\n";
  return out;
}

}  // namespace kit::testing
