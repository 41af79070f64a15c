/*
 * Writes a 16-bit mono WAV file with plain POSIX calls into a temporary file from
 * kit::PendingOutput, which Close then puts in place of the target path. Create writes a 46-byte
 * header whose two size fields are zero. Write appends sample bytes and counts them in pos. Close
 * patches both sizes at fixed offsets with pwrite before closing. After any failure, failed stays
 * set, so Write and Close report false and the temporary file is abandoned.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "little_endian.h"
#include "output_target.h"
#include "wav_file.h"

namespace voxsplit {
namespace {

constexpr std::size_t kRiffSizeAt = 4;
// "RIFF", size and "WAVE" take 12 bytes, the "fmt " header 8, the format 18 and the "data" tag 4.
// So the data size sits at offset 42 and the samples start at 46.
constexpr std::size_t kDataSizeAt = 12 + 8 + kWaveFormat.size() + 4;
constexpr std::size_t kDataStart = kDataSizeAt + 4;

// Writes as much as it can; returns the bytes written.
std::size_t WriteSome(int fd, const uint8_t* p, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t w = ::write(fd, p + done, n - done);
    // A signal that interrupts the write is retried; an error or a zero-byte write ends the loop
    // with a short count.
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    done += static_cast<std::size_t>(w);
  }
  return done;
}

}  // namespace

struct WavFile::Impl {
  int fd = -1;
  uint64_t pos = 0;  // bytes in the file
  bool failed = false;
  kit::PendingOutput output;
};

WavFile::WavFile() : impl_(std::make_unique<Impl>()) {}
WavFile::~WavFile() { Discard(); }

bool WavFile::Create(const std::string& path) {
  Discard();
  // Every early return leaves failed set, so Write refuses after a failed Create.
  impl_->failed = true;
  kit::OutputTarget target;
  if (!impl_->output.Begin(path, &target)) return false;
  // There is no O_CREAT, so the open succeeds only if a file already exists at the temporary path.
  impl_->fd = ::open(impl_->output.temp().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (impl_->fd < 0) {
    Discard();
    return false;
  }
  // When the target exists, its permission bits go onto the replacement; a failure here is
  // ignored.
  if (target.exists) (void)::fchmod(impl_->fd, target.mode);
  uint8_t head[kDataStart];
  std::memcpy(head, "RIFF\0\0\0\0WAVEfmt ", 16);
  kit::PutLe32(head + 16, static_cast<uint32_t>(kWaveFormat.size()));
  std::memcpy(head + 20, kWaveFormat.data(), kWaveFormat.size());
  std::memcpy(head + kDataSizeAt - 4, "data\0\0\0\0", 8);
  impl_->pos = WriteSome(impl_->fd, head, sizeof head);
  // A short header write still returns true, but every later Write and Close then fails.
  impl_->failed = impl_->pos < sizeof head;
  return true;
}

bool WavFile::Write(const uint8_t* data, std::size_t n) {
  if (impl_->fd < 0 || impl_->failed) return false;
  const std::size_t done = WriteSome(impl_->fd, data, n);
  impl_->pos += done;
  if (done != n) impl_->failed = true;
  return done == n;
}

bool WavFile::Close() {
  if (impl_->fd < 0) return false;
  bool ok = !impl_->failed;
  if (ok) {
    uint8_t size[4];
    // Example: 1000 samples are 2000 bytes, so pos is 2046, the RIFF size is 2038 and the data
    // size is 2000.
    kit::PutLe32(size, static_cast<uint32_t>(impl_->pos - 8));
    ok = ::pwrite(impl_->fd, size, 4, kRiffSizeAt) == 4;
    kit::PutLe32(size, static_cast<uint32_t>(impl_->pos - kDataStart));
    // Both sizes are tried, and the descriptor is always closed before Finish gets the combined
    // result.
    ok = ::pwrite(impl_->fd, size, 4, kDataSizeAt) == 4 && ok;
  }
  ok = ::close(impl_->fd) == 0 && ok;
  impl_->fd = -1;
  ok = impl_->output.Finish(ok);
  Discard();
  return ok;
}

void WavFile::Discard() {
  if (impl_->fd >= 0) ::close(impl_->fd);
  impl_->fd = -1;
  impl_->output.Abandon();
  impl_->pos = 0;
}

}  // namespace voxsplit
