#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "little_endian.h"
#include "wav_file.h"

namespace voxsplit {
namespace {

constexpr std::size_t kRiffSizeAt = 4;
constexpr std::size_t kDataSizeAt = 12 + 8 + kWaveFormat.size() + 4;
constexpr std::size_t kDataStart = kDataSizeAt + 4;

// Writes as much as it can; returns the bytes written.
std::size_t WriteSome(int fd, const uint8_t* p, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t w = ::write(fd, p + done, n - done);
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
};

WavFile::WavFile() : impl_(std::make_unique<Impl>()) {}
WavFile::~WavFile() { Close(); }

bool WavFile::Create(const std::string& path) {
  Close();
  impl_->fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (impl_->fd < 0) return false;
  uint8_t head[kDataStart];
  std::memcpy(head, "RIFF\0\0\0\0WAVEfmt ", 16);
  kit::PutLe32(head + 16, static_cast<uint32_t>(kWaveFormat.size()));
  std::memcpy(head + 20, kWaveFormat.data(), kWaveFormat.size());
  std::memcpy(head + kDataSizeAt - 4, "data\0\0\0\0", 8);
  impl_->pos = WriteSome(impl_->fd, head, sizeof head);
  return true;
}

bool WavFile::Write(const uint8_t* data, std::size_t n) {
  if (impl_->fd < 0 || impl_->pos < kDataStart) return false;
  const std::size_t done = WriteSome(impl_->fd, data, n);
  impl_->pos += done;
  return done == n;
}

void WavFile::Close() {
  if (impl_->fd < 0) return;
  if (impl_->pos >= kDataStart) {
    uint8_t size[4];
    kit::PutLe32(size, static_cast<uint32_t>(impl_->pos - 8));
    (void)!::pwrite(impl_->fd, size, 4, kRiffSizeAt);
    kit::PutLe32(size, static_cast<uint32_t>(impl_->pos - kDataStart));
    (void)!::pwrite(impl_->fd, size, 4, kDataSizeAt);
  }
  ::close(impl_->fd);
  impl_->fd = -1;
  impl_->pos = 0;
}

}  // namespace voxsplit
