/*
 * Writes the same WAV layout with the Windows multimedia file functions, into a temporary file
 * from kit::PendingOutput. Create descends into a RIFF chunk of type WAVE, then writes and ascends
 * the "fmt " chunk. It leaves the "data" chunk open, so the bytes from Write land inside it. Close
 * ascends data and then RIFF, which writes their sizes, closes the file and lets Finish place or
 * drop it.
 */
#include <windows.h>
#include <mmsystem.h>

#include "output_target.h"
#include "wav_file.h"

namespace voxsplit {

struct WavFile::Impl {
  HMMIO file = nullptr;
  MMCKINFO riff{};
  MMCKINFO data{};
  bool data_open = false;
  bool failed = false;
  kit::PendingOutput output;
};

WavFile::WavFile() : impl_(std::make_unique<Impl>()) {}
WavFile::~WavFile() { Discard(); }

bool WavFile::Create(const std::string& path) {
  Discard();
  impl_->failed = true;
  kit::OutputTarget target;
  if (!impl_->output.Begin(path, &target)) return false;
  // This is a copy because mmioOpenA takes a non-const name.
  std::string name = impl_->output.temp();
  impl_->file = mmioOpenA(name.data(), nullptr, MMIO_CREATE | MMIO_WRITE);
  if (impl_->file == nullptr) {
    Discard();
    return false;
  }
  impl_->riff = {};
  impl_->riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
  // Each early return keeps failed true: Create still reports true, but every Write and Close then
  // fails.
  if (mmioCreateChunk(impl_->file, &impl_->riff, MMIO_CREATERIFF) != MMSYSERR_NOERROR) return true;
  MMCKINFO fmt{};
  fmt.ckid = mmioFOURCC('f', 'm', 't', ' ');
  fmt.cksize = static_cast<DWORD>(kWaveFormat.size());
  if (mmioCreateChunk(impl_->file, &fmt, 0) != MMSYSERR_NOERROR) return true;
  const LONG n = static_cast<LONG>(kWaveFormat.size());
  if (mmioWrite(impl_->file, reinterpret_cast<const char*>(kWaveFormat.data()), n) != n) return true;
  if (mmioAscend(impl_->file, &fmt, 0) != MMSYSERR_NOERROR) return true;
  impl_->data = {};
  impl_->data.ckid = mmioFOURCC('d', 'a', 't', 'a');
  impl_->data_open = mmioCreateChunk(impl_->file, &impl_->data, 0) == MMSYSERR_NOERROR;
  impl_->failed = !impl_->data_open;
  return true;
}

bool WavFile::Write(const uint8_t* data, std::size_t n) {
  if (impl_->file == nullptr || impl_->failed) return false;
  while (n > 0) {
    // mmioWrite counts in LONG, so the bytes go in pieces of at most 2^30; 3 GiB goes as three
    // calls.
    const LONG chunk = n > 0x40000000 ? 0x40000000 : static_cast<LONG>(n);
    if (mmioWrite(impl_->file, reinterpret_cast<const char*>(data), chunk) != chunk) {
      impl_->failed = true;
      return false;
    }
    data += chunk;
    n -= static_cast<std::size_t>(chunk);
  }
  return true;
}

bool WavFile::Close() {
  if (impl_->file == nullptr) return false;
  bool ok = !impl_->failed;
  if (ok) {
    // The inner chunk is ascended first, so the RIFF size covers the finished data chunk.
    ok = mmioAscend(impl_->file, &impl_->data, 0) == MMSYSERR_NOERROR;
    ok = mmioAscend(impl_->file, &impl_->riff, 0) == MMSYSERR_NOERROR && ok;
  }
  // The file is closed even when an ascend failed, and Finish gets the combined result.
  ok = mmioClose(impl_->file, 0) == MMSYSERR_NOERROR && ok;
  impl_->file = nullptr;
  ok = impl_->output.Finish(ok);
  Discard();
  return ok;
}

void WavFile::Discard() {
  if (impl_->file != nullptr) mmioClose(impl_->file, 0);
  impl_->file = nullptr;
  impl_->data_open = false;
  impl_->output.Abandon();
}

}  // namespace voxsplit
