// Files of the compiler: an owning handle with the open rule of sources and
// output, and the few system facts the compiler needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "program_path.h"
#include "output_target.h"

namespace scribal {

// System error number of the last failed call (GetLastError / errno).
unsigned long SystemError();
// The system error number for a file or field that would grow too large.
unsigned long TooLargeError();
// The system error number for a name longer than any path may be.
unsigned long NameTooLongError();
// The system error number for memory that ran out.
unsigned long OutOfMemoryError();
using kit::ProgramPath;
// Whether an argument starting with this byte is an option ("-"; on Windows "/" too).
bool IsOptionMark(char c);
// Removes a file; false when it could not be removed.
bool RemoveFile(const std::string& path);
using kit::FileId;

// When the error says a folder of the path is missing, creates the folders
// before its last separator; true when they are there now.
bool MakeParentFolders(const std::string& path, unsigned long error);

// Where a package goes; the writer only needs these.
class Output {
 public:
  virtual ~Output() = default;
  // Writes all bytes at the current position; false on failure or a short write.
  virtual bool Write(const void* data, std::size_t size) = 0;
  // Moves the position to the start.
  virtual bool Rewind() = 0;
  // System error of the failed call.
  virtual unsigned long error() const = 0;
};

class FileHandle : public Output {
 public:
  FileHandle() = default;
  ~FileHandle() override;
  FileHandle(FileHandle&& other) noexcept;
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  // An existing file for reading (others may read); when that fails and the
  // name is relative, the same name beside the program. Only ordinary files
  // open: a folder, device or pipe is an open failure.
  static FileHandle OpenRead(const std::string& path);
  // A file of a new name beside the target (kit::ClaimTempName), no sharing;
  // missing folders of the path are created. Its name is path().
  static FileHandle CreateBeside(const std::string& target, unsigned mode);

  bool valid() const { return handle_ != kNone; }
  // Error of the failed open, read or write.
  unsigned long error() const override { return error_; }
  // The path that opened.
  const std::string& path() const { return path_; }
  // Which file is open.
  FileId id() const;

  // Reads the rest of the file; a file of more than `limit` bytes is refused
  // with TooLargeError, unread when its size shows it.
  bool ReadAll(std::string* out, std::uint64_t limit);
  bool Write(const void* data, std::size_t size) override;
  bool Rewind() override;
  // Closes; false when closing reported an error (data not written).
  bool Close();

 private:
  static constexpr std::intptr_t kNone = -1;
  static FileHandle OpenOnce(const std::string& path, bool create, unsigned mode = 0);

  std::intptr_t handle_ = kNone;
  unsigned long error_ = 0;
  std::string path_;
};

}  // namespace scribal
