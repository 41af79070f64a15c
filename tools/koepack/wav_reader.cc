#include "wav_reader.h"

namespace koepack {
namespace {

uint32_t Le(const std::string& s, std::size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(s[at + static_cast<std::size_t>(i)])) << (8 * i);
  return v;
}

}  // namespace

bool ParseWav(const std::string& bytes, WavSamples& wav, std::string& error) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  bool have_format = false;
  std::size_t at = 12;
  while (bytes.size() - at >= 8) {
    const std::string id = bytes.substr(at, 4);
    const uint64_t size = Le(bytes, at + 4, 4);
    at += 8;
    const std::size_t avail = bytes.size() - at;
    // Writers that stream to a pipe leave the data size open.
    const std::size_t len = size > avail ? avail : static_cast<std::size_t>(size);
    if (id == "fmt ") {
      if (len < 16) break;
      const uint32_t tag = Le(bytes, at, 2);
      const uint32_t channels = Le(bytes, at + 2, 2);
      const uint32_t bits = Le(bytes, at + 14, 2);
      if (tag != 1 || channels != 1 || bits != 16) {
        error = "not 16-bit mono PCM";
        return false;
      }
      wav.sample_rate = Le(bytes, at + 4, 4);
      have_format = true;
    } else if (id == "data") {
      if (!have_format) break;
      wav.samples.resize(len / 2);
      for (std::size_t i = 0; i < len / 2; ++i) wav.samples[i] = static_cast<int16_t>(Le(bytes, at + 2 * i, 2));
      return true;
    }
    at += len + (len & 1);
    if (at > bytes.size()) break;
  }
  error = "no format and data chunks";
  return false;
}

}  // namespace koepack
