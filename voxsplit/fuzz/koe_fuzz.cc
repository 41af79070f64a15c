// libFuzzer target: any bytes as a KOE archive, and as a single block.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "koe_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static voxsplit::ClipDecoder decoder;  // kept between inputs, as in the program
  voxsplit::MemorySource source(data, size);
  for (uint64_t index = 0; index < 16; ++index) {
    if (decoder.Decode(source, index) == voxsplit::ClipStatus::kNoClip) break;
    // Touch every decoded byte so that a stale or short buffer shows.
    unsigned sum = 0;
    for (std::size_t i = 0; i < decoder.bytes(); ++i) sum += decoder.data()[i];
    if (sum == 0xFFFFFFFFu) return 0;
  }
  std::vector<uint8_t> out(voxsplit::kBlockBytes);
  voxsplit::DecodeBlock(data, size < 0xFFFF ? size : 0xFFFF, out.data());
  return 0;
}
