/*
 * Opens an archive path on POSIX systems as an ArchiveSource and reads exact byte ranges from it.
 * OpenArchive accepts only regular files and records their size once, at open time. PosixArchive
 * reads with pread, so reads never move a shared file position. The object owns the descriptor and
 * closes it when it is destroyed.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "archive_file.h"

namespace voxsplit {
namespace {

class PosixArchive : public ArchiveSource {
 public:
  PosixArchive(int fd, uint64_t size) : fd_(fd), size_(size) {}
  ~PosixArchive() override { ::close(fd_); }
  uint64_t Size() const override { return size_; }

  bool ReadAt(uint64_t offset, void* dst, std::size_t n) override {
    // Written as n > size_ - offset so that offset + n cannot wrap; the first test guards the
    // subtraction, e.g. offset 10 on an 8-byte file fails at once. Bounds are checked against the
    // size seen at open, not the file's current size.
    if (offset > size_ || n > size_ - offset) return false;
    auto* p = static_cast<char*>(dst);
    while (n > 0) {
      // pread may return fewer bytes than asked, so the loop advances the pointer, the count and
      // the offset until all n bytes are in.
      const ssize_t got = ::pread(fd_, p, n, static_cast<off_t>(offset));
      if (got < 0 && errno == EINTR) continue;
      // A return of 0 means end of file before n bytes, e.g. when the file shrank after open; it
      // is treated as a failed read.
      if (got <= 0) return false;
      p += got;
      n -= static_cast<std::size_t>(got);
      offset += static_cast<uint64_t>(got);
    }
    return true;
  }

 private:
  int fd_;
  uint64_t size_;
};

}  // namespace

std::unique_ptr<ArchiveSource> OpenArchive(const std::string& path) {
  // No wait on a pipe before it is known to be one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat st {};
  // Anything not a regular file (pipe, device, directory) is closed and rejected; after this the
  // non-blocking flag is cleared for ordinary reads.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return std::make_unique<PosixArchive>(fd, static_cast<uint64_t>(st.st_size));
}

}  // namespace voxsplit
