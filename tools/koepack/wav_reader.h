// Reads the samples of a 16-bit mono PCM WAV file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace koepack {

struct WavSamples {
  uint32_t sample_rate = 0;
  std::vector<int16_t> samples;
};

// Parses a RIFF "WAVE" image; false with a reason when it is not 16-bit mono PCM.
bool ParseWav(const std::string& bytes, WavSamples& wav, std::string& error);

}  // namespace koepack
