/*
 * The platform-independent part of the write-failure fixture: it names the failure kinds, fills a
 * case's folder and lists its files. The platform constructors call Populate and then put the
 * failure in place through Fail. Their Listing snapshots the folder through ListFiles.
 */
#include "failing_target.h"

#include <algorithm>
#include <cstdio>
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

bool FailingTarget::Made() const {
  if (!unavailable_.empty()) std::printf("skipped %s: %s\n", WriteFailureName(failure_), unavailable_.c_str());
  return unavailable_.empty();
}

void FailingTarget::Populate(const std::string& root, char separator, const std::string& name,
                             const std::string& old_content, const Files& beside, bool later) {
  folder_ = root + separator;
  // For a missing folder, the target sits one level deeper in a folder that is never created.
  // Nothing is written there, and any write to path_ fails for lack of the folder.
  if (failure_ == WriteFailure::kMissingFolder) folder_ += std::string("missing") + separator;
  path_ = folder_ + name;
  if (failure_ != WriteFailure::kMissingFolder) {
    std::ofstream(path_, std::ios::binary) << old_content;
    for (const auto& [file, content] : beside) std::ofstream(folder_ + file, std::ios::binary) << content;
  }
  if (!later) Fail();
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
  // Sorting by relative name makes the listing independent of directory iteration order, so two
  // listings can be compared as strings.
  std::sort(files.begin(), files.end());
  std::string out;
  for (const auto& [name, content] : files) out += name + "=" + content + "\n";
  return out;
}

}  // namespace kit::testing
