/*
 * The POSIX way of making a target unwritable. The constructor makes a fresh folder under /tmp
 * and, for a full disk or a read-only volume, tries to mount a 64k tmpfs on it. Fail then fills
 * that volume or remounts it read-only. When no volume could be mounted, Fail falls back to a file
 * size limit or to permissions. Listing lifts the size limit before reading, and the destructor
 * unmounts, gives back write permission and removes everything.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "failing_target.h"

namespace kit::testing {

namespace {

constexpr char kFiller[] = "filler";
constexpr char kVolumeOptions[] = "size=64k";

}  // namespace

struct FailingTarget::Impl {
  std::string root;
  std::string mount_error;  // why no volume of our own could be mounted
  bool mounted = false;
  bool limited = false;  // a file size limit stands in for a full disk
  rlimit old_limit{};
  void (*old_handler)(int) = nullptr;
};

std::vector<WriteFailure> PlatformWriteFailures() {
  return {WriteFailure::kFullDisk, WriteFailure::kReadOnly, WriteFailure::kMissingFolder};
}

FailingTarget::FailingTarget(WriteFailure failure, const std::string& name, const std::string& old_content,
                             const Files& beside, bool later)
    : impl_(new Impl), failure_(failure) {
  char tmpl[] = "/tmp/kit_failing_XXXXXX";
  if (!::mkdtemp(tmpl)) {
    unavailable_ = std::string("no temporary folder: ") + std::strerror(errno);
    return;
  }
  impl_->root = tmpl;
  if (failure == WriteFailure::kFullDisk || failure == WriteFailure::kReadOnly) {
    if (::mount("tmpfs", tmpl, "tmpfs", 0, kVolumeOptions) == 0) impl_->mounted = true;
    else impl_->mount_error = std::strerror(errno);
  }
  Populate(impl_->root, '/', name, old_content, beside, later);
}

void FailingTarget::Fail() {
  if (!unavailable_.empty()) return;
  const std::string& mount_error = impl_->mount_error;
  switch (failure_) {
    case WriteFailure::kFullDisk:
      if (impl_->mounted) {
        // Fill what is left, in ever smaller blocks at the end.
        const int fd = ::open((folder_ + kFiller).c_str(), O_WRONLY | O_CREAT, 0666);
        static const char block[4096] = {};
        // Writes 4096-byte blocks until one fails, then halves the block after each failure. The
        // volume ends with no room for a single byte, and size reaches 0 once the 1-byte write
        // fails.
        for (std::size_t size = sizeof block; fd >= 0 && size > 0;) {
          if (::write(fd, block, size) <= 0) size /= 2;
        }
        if (fd >= 0) ::close(fd);
      } else {
        // No volume of our own: a file size limit makes every write past the
        // old content fail as on a full disk.
        if (::getrlimit(RLIMIT_FSIZE, &impl_->old_limit) != 0) {
          unavailable_ = "no full disk: cannot mount (" + mount_error + ") nor limit file sizes";
          break;
        }
        // A write past the limit raises SIGXFSZ, whose default action ends the process. Ignoring
        // the signal makes the write fail with an error instead.
        impl_->old_handler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = impl_->old_limit;
        // With the soft limit at 1 byte, any write that reaches past a file's first byte fails,
        // while the content written earlier stays readable.
        limit.rlim_cur = 1;
        impl_->limited = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        if (!impl_->limited) unavailable_ = "no full disk: cannot mount (" + mount_error + ") nor limit file sizes";
      }
      break;
    case WriteFailure::kReadOnly:
      if (impl_->mounted) {
        if (::mount(nullptr, impl_->root.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, kVolumeOptions) != 0)
          unavailable_ = std::string("no read-only volume: ") + std::strerror(errno);
      } else if (::geteuid() != 0) {
        ::chmod(path_.c_str(), 0444);
        ::chmod(impl_->root.c_str(), 0555);
      } else {
        unavailable_ = "no read-only target: running as root and cannot mount (" + mount_error + ")";
      }
      break;
    case WriteFailure::kMissingFolder:
    case WriteFailure::kHeldOpen:
      break;
  }
}

std::string FailingTarget::Listing() {
  if (impl_->limited) {
    ::setrlimit(RLIMIT_FSIZE, &impl_->old_limit);
    ::signal(SIGXFSZ, impl_->old_handler);
    impl_->limited = false;
  }
  // The filler file is skipped, so a full-disk listing shows only the case's own files.
  return ListFiles(impl_->root, kFiller);
}

FailingTarget::~FailingTarget() {
  Listing();
  if (!impl_->root.empty()) {
    if (impl_->mounted) ::umount2(impl_->root.c_str(), MNT_DETACH);
    ::chmod(impl_->root.c_str(), 0755);
    std::error_code ec;
    std::filesystem::remove_all(impl_->root, ec);
  }
  delete impl_;
}

}  // namespace kit::testing
