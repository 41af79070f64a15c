// For writer tests: a target file that cannot be written, one way per case, in
// a fresh folder of its own. Each case is made for real (a full or read-only
// small volume, a read-only file, a file held open without sharing, a missing
// folder); a case that cannot be made here says why.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kit::testing {

enum class WriteFailure { kFullDisk, kReadOnly, kMissingFolder, kHeldOpen };

// The cases this platform can make: a full disk, a read-only volume and a
// missing folder on POSIX; a read-only file, a file held open without sharing
// and a missing folder on Windows.
std::vector<WriteFailure> PlatformWriteFailures();
const char* WriteFailureName(WriteFailure failure);

class FailingTarget {
 public:
  using Files = std::vector<std::pair<std::string, std::string>>;
  // A folder holding the file `name` with `old_content` and the files `beside`
  // (none for a missing folder, whose target lies in a folder that does not
  // exist), then made to fail as `failure` says; `later` leaves that to Fail(),
  // so the files can be read first.
  FailingTarget(WriteFailure failure, const std::string& name, const std::string& old_content,
                const Files& beside = {}, bool later = false);
  void Fail();
  ~FailingTarget();
  FailingTarget(const FailingTarget&) = delete;
  FailingTarget& operator=(const FailingTarget&) = delete;

  // Empty when the case is in place, else the reason it could not be made.
  const std::string& unavailable() const { return unavailable_; }
  // Whether the case is in place; when not, prints why it is skipped.
  bool Made() const;
  // The target's path and its folder (ending in a separator).
  const std::string& path() const { return path_; }
  const std::string& folder() const { return folder_; }

  // Ends the failure where that is needed to read (a held file is let go) and
  // lists every file below the case's folder, sorted, as "name=content\n"
  // lines ("/" between folder names); the filler of a full disk is left out.
  std::string Listing();

 private:
  struct Impl;
  // Fills the folder `root` as the constructor says, then fails unless `later`.
  void Populate(const std::string& root, char separator, const std::string& name, const std::string& old_content,
                const Files& beside, bool later);

  Impl* impl_;
  WriteFailure failure_ = WriteFailure::kMissingFolder;
  std::string unavailable_, path_, folder_;
};

// Every file below `root` but `skip`, as Listing() gives them.
std::string ListFiles(const std::string& root, const std::string& skip);

}  // namespace kit::testing
