// Outputs that survive failure: a file is written under a new name beside its
// target and put in the target's place only when complete, so a failed run
// leaves the target as it was and nothing that looks finished.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

// Which file a name stands for (device and inode; volume serial and file
// index), so two spellings of one file compare equal.
struct FileId {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool known = false;
  bool operator==(const FileId& o) const { return known && o.known && volume == o.volume && index == o.index; }
};

// What an output path names now.
struct OutputTarget {
  bool exists = false;
  FileId id;
  std::string write_path;     // where the file goes: the path, or the file a link names
  unsigned mode = 0;          // permission bits to keep (POSIX)
  unsigned long refusal = 0;  // system error when it may not be written over: a folder,
                              // device, pipe or read-only file
};
OutputTarget InspectOutput(const std::string& path);

// Creates an empty file of a new name beside the target (target + ".~N") for
// this run alone and returns its name; empty with the system error on failure.
std::string ClaimTempName(const std::string& target, unsigned long* error);

// Inspects the path and claims a temporary name beside what it names: the
// usual start of a writer. Empty when the path may not be written over or no
// name could be had.
std::string BeginOutput(const std::string& path, OutputTarget* target);

// Puts the finished file in the place of the target; false with the system
// error when that failed (the temporary file is then still there).
bool ReplaceTarget(const std::string& temp, const std::string& target, unsigned long* error);

// A file on its way to its target: claimed beside it by Begin, put in its place
// by Finish, removed when abandoned or left unfinished.
class PendingOutput {
 public:
  PendingOutput() = default;
  ~PendingOutput() { Abandon(); }
  PendingOutput(const PendingOutput&) = delete;
  PendingOutput& operator=(const PendingOutput&) = delete;

  // BeginOutput; false when the path may not be written over or no name could be had.
  bool Begin(const std::string& path, OutputTarget* target);
  // The file to write.
  const std::string& temp() const { return temp_; }
  // When `complete`, puts the file in the target's place; otherwise, or when
  // that fails, removes it. True when the target now holds it.
  bool Finish(bool complete);
  // Removes the unfinished file, if any.
  void Abandon();

 private:
  std::string temp_, target_;
};

// System error number of a path that is no ordinary file where one is needed.
unsigned long NotRegularError();

// Writes the bytes into a claimed temporary file and flushes them to the disk;
// `mode` (POSIX permission bits, 0 for the default) is given to the file.
// False with the system error when any of it failed.
bool WriteTempFile(const std::string& temp, std::string_view bytes, unsigned mode, unsigned long* error);

// The whole new content of a small file (settings, a work file): written
// beside, then put in place. 0, or the system error with the file left as it
// was and no temporary file left behind.
unsigned long WriteReplacing(const std::string& path, std::string_view bytes);

}  // namespace kit
