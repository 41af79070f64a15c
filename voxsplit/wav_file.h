// 16-bit mono WAV output: RIFF "WAVE", an 18-byte "fmt " chunk and a "data" chunk.
// On Windows the multimedia file services write it; elsewhere a small RIFF writer
// produces the same bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace voxsplit {

// PCM, 1 channel, 44100 Hz, 88200 bytes/s, block align 2, 16 bits, no extra bytes.
constexpr std::array<uint8_t, 18> kWaveFormat = {1, 0, 1, 0, 0x44, 0xAC, 0, 0, 0x88, 0x58, 0x01, 0, 2, 0, 16, 0, 0, 0};

class WavFile {
 public:
  WavFile();
  ~WavFile();
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  // Creates the file under a new name beside path and starts the RIFF chunk,
  // writes the "fmt " chunk and starts the "data" chunk. False when the file
  // cannot be created, or path names a folder, device or read-only file; every
  // later Write fails.
  bool Create(const std::string& path);
  // Appends to the "data" chunk; false when fewer than n bytes were written.
  // After a failed write every later one fails.
  bool Write(const uint8_t* data, std::size_t n);
  // Closes the chunks (filling in their sizes) and the file and puts it in the
  // place of path; true when that all went through. After a failure the
  // unfinished file is removed and whatever path held before is kept.
  bool Close();
  // Removes the unfinished file (also done when destroyed without Close).
  void Discard();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace voxsplit
