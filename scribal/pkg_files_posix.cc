/*
 * Implements the package file, the path checks and the text output over POSIX descriptors, keeping
 * every failure as an errno value in error_. PackageFile is opened once with Open and then read at
 * absolute offsets with pread, so reads never depend on a shared file position. UnitTextFile is
 * used as Create, any number of Write calls, then Close, which the destructor also runs.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "pkg_files.h"

namespace scribal {

PackageFile::~PackageFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

bool PackageFile::Open(const std::string& path) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer before fstat turns it away as
  // not a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error_ = static_cast<unsigned long>(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    // When fstat itself fails, st stays zeroed, so the error becomes EINVAL.
    error_ = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return false;
  }
  handle_ = fd;
  size_ = static_cast<std::uint64_t>(st.st_size);
  return true;
}

bool PackageFile::Read(std::uint64_t at, void* out, std::size_t n) {
  auto* p = static_cast<char*>(out);
  while (n > 0) {
    const ssize_t got = ::pread(static_cast<int>(handle_), p, n, static_cast<off_t>(at));
    if (got < 0 && errno == EINTR) continue;
    // A zero return means the file ended before n bytes arrived, and that is reported as EIO.
    if (got <= 0) {
      error_ = got < 0 ? static_cast<unsigned long>(errno) : EIO;
      return false;
    }
    p += got;
    n -= static_cast<std::size_t>(got);
    at += static_cast<std::uint64_t>(got);
  }
  return true;
}

PathKind KindOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? PathKind::kMissing : PathKind::kOther;
  if (S_ISREG(st.st_mode)) return PathKind::kFile;
  if (S_ISDIR(st.st_mode)) return PathKind::kFolder;
  return PathKind::kOther;
}

bool MakeFolder(const std::string& path, unsigned long* error) {
  if (::mkdir(path.c_str(), 0777) == 0) return true;
  *error = static_cast<unsigned long>(errno);
  // KindOf uses lstat, so an existing link to a folder is refused; error keeps EEXIST even when an
  // existing plain folder makes the result true.
  return errno == EEXIST && KindOf(path) == PathKind::kFolder;
}

UnitTextFile::~UnitTextFile() { Close(); }

bool UnitTextFile::Create(const std::string& path, bool replace) {
  // O_NOFOLLOW refuses a final symbolic link; without replace, O_EXCL makes Create fail whenever
  // the path already exists.
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (replace ? O_TRUNC : O_EXCL);
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK, 0666);
  if (fd < 0) {
    error_ = static_cast<unsigned long>(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error_ = EINVAL;
    ::close(fd);
    return false;
  }
  handle_ = fd;
  return true;
}

bool UnitTextFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(static_cast<int>(handle_), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = n < 0 ? static_cast<unsigned long>(errno) : EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool UnitTextFile::Close() {
  if (handle_ < 0) return true;
  const int r = ::close(static_cast<int>(handle_));
  // The handle is dropped before the result is looked at, so a second Close, such as the
  // destructor's, returns true.
  handle_ = -1;
  if (r != 0) error_ = static_cast<unsigned long>(errno);
  return r == 0;
}

}  // namespace scribal
