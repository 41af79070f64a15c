// Encoder of KOE voice archives, for tests, the demo and the benchmark.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace koepack {

enum class Coding {
  kBest,   // silence where a block is silent, else the smaller of delta and level
  kLevel,  // level blocks (silence still where it fits)
  kDelta,  // delta blocks (silence still where it fits)
};

// The level whose table sample is nearest to the sample (the lower one on a tie).
uint8_t NearestLevel(int16_t sample);

// Encodes 1024 samples as one block: empty for silence, 1024 bytes of levels, or
// delta codes of any other length.
std::vector<uint8_t> EncodeBlock(const int16_t* samples, Coding coding);

// Builds a whole archive; a clip's last block is filled up with silence.
// False (with a reason) when a clip needs more than 65535 blocks.
bool EncodeArchive(const std::vector<std::vector<int16_t>>& clips, uint32_t sample_rate, Coding coding,
                   std::string& archive, std::string& error);

}  // namespace koepack
