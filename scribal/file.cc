/*
 * The platform-independent part of FileHandle: moves that pass on ownership of the handle, the
 * read-open fallback beside the program, and creation of a claimed name beside a target.
 */
#include "file.h"

#include <utility>

#include "path.h"

namespace scribal {

FileHandle::~FileHandle() { Close(); }

FileHandle::FileHandle(FileHandle&& other) noexcept
    : handle_(other.handle_), error_(other.error_), path_(std::move(other.path_)) {
  // The source no longer owns the handle, so only one destructor closes it.
  other.handle_ = kNone;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    Close();
    handle_ = other.handle_;
    error_ = other.error_;
    path_ = std::move(other.path_);
    other.handle_ = kNone;
  }
  return *this;
}

FileHandle FileHandle::OpenRead(const std::string& path) {
  FileHandle f = OpenOnce(path, false);
  // Absolute or rooted paths and successful opens return at once.
  if (f.valid() || RootLength(path) > 0) return f;
  const std::string program = ProgramPath();
  const std::size_t sep = LastSeparator(program);
  if (sep == std::string::npos) return f;
  FileHandle beside = OpenOnce(program.substr(0, sep + 1) + path, false);
  // When both opens fail, the first attempt's error is kept.
  return beside.valid() ? std::move(beside) : std::move(f);
}


FileHandle FileHandle::CreateBeside(const std::string& target, unsigned mode) {
  unsigned long error = 0;
  std::string name = kit::ClaimTempName(target, &error);
  // A missing folder is created, then the name is claimed once more.
  if (name.empty() && MakeParentFolders(target, error)) name = kit::ClaimTempName(target, &error);
  if (name.empty()) {
    FileHandle f;
    f.path_ = target;
    f.error_ = error;
    return f;
  }
  FileHandle f = OpenOnce(name, true, mode);
  // The claimed name is removed when it cannot be opened.
  if (!f.valid()) RemoveFile(name);
  return f;
}

}  // namespace scribal
