/*
 * The POSIX side of the file layer: error numbers come from errno, and FileHandle keeps a file
 * descriptor in its intptr handle. OpenOnce opens for reading or writing, ReadAll reads under a
 * size limit, Write loops over partial writes, and folder creation recurses up the path when a
 * parent is missing.
 */
#include "file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "path.h"

namespace scribal {
namespace {

int Fd(std::intptr_t h) { return static_cast<int>(h); }

// Creates the folder and, when needed, its missing parents.
bool MakeFolders(const std::string& folder) {
  if (folder.empty()) return false;
  // An existing folder counts as made.
  if (::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST) return true;
  // Only a missing parent is worth a retry.
  if (errno != ENOENT) return false;
  const std::size_t sep = LastSeparator(folder);
  // A separator at 0 is the root, which is never made.
  if (sep == std::string::npos || sep == 0) return false;
  if (!MakeFolders(folder.substr(0, sep))) return false;
  // Retried once the parents exist; EEXIST covers a folder made meanwhile.
  return ::mkdir(folder.c_str(), 0777) == 0 || errno == EEXIST;
}

}  // namespace

unsigned long SystemError() { return static_cast<unsigned long>(errno); }

unsigned long TooLargeError() { return EFBIG; }

unsigned long NameTooLongError() { return ENAMETOOLONG; }

unsigned long OutOfMemoryError() { return ENOMEM; }

bool IsOptionMark(char c) { return c == '-'; }

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

FileHandle FileHandle::OpenOnce(const std::string& path, bool create, unsigned mode) {
  FileHandle f;
  f.path_ = path;
  // No blocking on a pipe before it is known to be one.
  const int fd = create ? ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC)
                        : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  // The create path passes no O_CREAT, so the name must already exist; O_TRUNC empties it.
  if (fd < 0) {
    f.error_ = SystemError();
    return f;
  }
  struct stat st;
  // Only regular files stay open for reading.
  if (!create && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    f.error_ = S_ISDIR(st.st_mode) ? EISDIR : kit::NotRegularError();
    ::close(fd);
    return f;
  }
  // Back to blocking reads once the file is known to be regular.
  if (!create) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (create && mode) ::fchmod(fd, mode);  // the umask must not narrow the kept rights
  f.handle_ = fd;
  return f;
}

bool MakeParentFolders(const std::string& path, unsigned long error) {
  if (error != ENOENT) return false;
  const std::size_t sep = LastSeparator(path);
  return sep != std::string::npos && sep > 0 && MakeFolders(path.substr(0, sep));
}

FileId FileHandle::id() const {
  struct stat st;
  if (handle_ == kNone || ::fstat(Fd(handle_), &st) != 0) return {};
  // Device and inode identify the file; a closed handle or failed stat yields a
  // default-constructed FileId.
  return FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), true};
}

bool FileHandle::ReadAll(std::string* out, std::uint64_t limit) {
  struct stat st;
  // When the size is known and above the limit, the file is refused unread; otherwise the string
  // is reserved up front.
  if (::fstat(Fd(handle_), &st) == 0 && st.st_size > 0) {
    if (static_cast<std::uint64_t>(st.st_size) > limit) {
      error_ = TooLargeError();
      return false;
    }
    out->reserve(out->size() + static_cast<std::size_t>(st.st_size));
  }
  std::vector<char> buf(1 << 16);
  std::uint64_t total = 0;
  for (;;) {
    const ssize_t n = ::read(Fd(handle_), buf.data(), buf.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = SystemError();
      return false;
    }
    // End of file.
    if (n == 0) return true;
    total += static_cast<std::uint64_t>(n);
    if (total > limit) {  // grown since, or a size the system does not tell
      error_ = TooLargeError();
      return false;
    }
    out->append(buf.data(), static_cast<std::size_t>(n));
  }
}

bool FileHandle::Write(const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    // write may take fewer bytes than asked; the loop goes on from where it stopped.
    const ssize_t n = ::write(Fd(handle_), p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      error_ = SystemError();
      return false;
    }
    // A write of nothing is reported as a full disk, so the loop cannot spin.
    if (n == 0) {
      error_ = ENOSPC;
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool FileHandle::Rewind() {
  // lseek returns the new offset, which is 0 on success.
  if (::lseek(Fd(handle_), 0, SEEK_SET) == 0) return true;
  error_ = SystemError();
  return false;
}

bool FileHandle::Close() {
  if (handle_ == kNone) return true;
  const int r = ::close(Fd(handle_));
  // The handle is dropped even when close fails, so a second Close returns true without closing
  // again.
  handle_ = kNone;
  if (r != 0) {
    error_ = SystemError();
    return false;
  }
  return true;
}

}  // namespace scribal
