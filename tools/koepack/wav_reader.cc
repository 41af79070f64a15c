/*
 * Walks the RIFF chunks of a WAVE image in order. It checks the fmt chunk for 16-bit mono PCM and
 * takes its sample rate, then copies the first data chunk after it as little-endian samples.
 */
#include "wav_reader.h"

#include "little_endian.h"

namespace koepack {

bool ParseWav(const std::string& bytes, WavSamples& wav, std::string& error) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    error = "not a RIFF WAVE file";
    return false;
  }
  bool have_format = false;
  std::size_t at = 12;
  // Each chunk needs an 8-byte id and size; a shorter tail ends the walk.
  while (bytes.size() - at >= 8) {
    const std::string id = bytes.substr(at, 4);
    const uint64_t size = kit::GetLe32(&bytes[at + 4]);
    at += 8;
    const std::size_t avail = bytes.size() - at;
    // Writers that stream to a pipe leave the data size open.
    const std::size_t len = size > avail ? avail : static_cast<std::size_t>(size);
    if (id == "fmt ") {
      if (len < 16) break;
      const uint32_t tag = kit::GetLe16(&bytes[at]);
      const uint32_t channels = kit::GetLe16(&bytes[at + 2]);
      const uint32_t bits = kit::GetLe16(&bytes[at + 14]);
      if (tag != 1 || channels != 1 || bits != 16) {
        error = "not 16-bit mono PCM";
        return false;
      }
      wav.sample_rate = kit::GetLe32(&bytes[at + 4]);
      have_format = true;
    } else if (id == "data") {
      // A data chunk before any fmt chunk ends the walk with an error.
      if (!have_format) break;
      // An odd trailing byte is dropped.
      wav.samples.resize(len / 2);
      for (std::size_t i = 0; i < len / 2; ++i) wav.samples[i] = static_cast<int16_t>(kit::GetLe16(&bytes[at + 2 * i]));
      return true;
    }
    // Chunks are padded to even length; the check below stops `at` from passing the end, which
    // would make the unsigned subtraction in the loop test wrap.
    at += len + (len & 1);
    if (at > bytes.size()) break;
  }
  error = "no format and data chunks";
  return false;
}

}  // namespace koepack
