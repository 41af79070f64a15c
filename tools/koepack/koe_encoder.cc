/*
 * Turns 16-bit samples into a KOE archive. Each sample is snapped to its nearest table level (0 to
 * 255), and each run of 1024 samples becomes one block. The archive holds a header, a per-clip
 * table, and, for each clip, a list of block sizes followed by the block bytes. EncodeArchive
 * drives the work and calls EncodeBlock once per block; EncodeBlock calls NearestLevel for every
 * sample and, unless level coding is forced, DeltaCodes to pack level steps into nibbles. A
 * block's byte length alone tells its kind: 0 for silence, exactly 1024 for raw levels, anything
 * else for delta codes, so DeltaCodes never yields 1024 bytes.
 */
#include "koe_encoder.h"

#include <algorithm>
#include <cstdlib>

#include "koe_tables.h"
#include "little_endian.h"

namespace koepack {
namespace {

constexpr std::size_t kBlock = 1024;

// Step index that takes the level from `from` to `to` (level = level - step).
unsigned StepIndex(unsigned from, unsigned to) {
  // The difference is taken modulo 256 and read as signed, so a step lies in -128..127; from 130
  // to 128 the step is 2.
  int step = static_cast<int>((from - to) & 0xFF);
  if (step > 127) step -= 256;
  // Zigzag mapping: steps 0, -1, 1, -2, 2 become indices 0, 1, 2, 3, 4, so small moves either way
  // get small indices, all within 0..255.
  return step >= 0 ? static_cast<unsigned>(2 * step) : static_cast<unsigned>(-2 * step - 1);
}

std::vector<uint8_t> DeltaCodes(const uint8_t* levels) {
  std::vector<uint8_t> nibbles;
  // The running level starts at 0, so the first code is the step from 0 to the first level; a
  // first level of 128 gives step -128, index 255, which takes the escape.
  unsigned level = 0;
  for (std::size_t i = 0; i < kBlock; ++i) {
    const unsigned index = StepIndex(level, levels[i]);
    // Indices 0..14 fit one nibble; 15 is an escape followed by the index's low nibble and then
    // its high nibble, three nibbles in all.
    if (index < 15) {
      nibbles.push_back(static_cast<uint8_t>(index));
    } else {
      nibbles.push_back(15);
      nibbles.push_back(static_cast<uint8_t>(index & 0x0F));
      nibbles.push_back(static_cast<uint8_t>(index >> 4));
    }
    level = levels[i];
  }
  std::vector<uint8_t> bytes((nibbles.size() + 1) / 2, 0);
  // Nibbles are packed low half first: nibble 0 fills bits 0-3 of byte 0 and nibble 1 fills bits
  // 4-7; with an odd count the last high half stays zero.
  for (std::size_t i = 0; i < nibbles.size(); ++i) bytes[i / 2] |= static_cast<uint8_t>(nibbles[i] << (4 * (i % 2)));
  // A delta block may not be 1024 bytes long (that size means levels); a
  // trailing byte past the 1024th sample is never read.
  if (bytes.size() == kBlock) bytes.push_back(0);
  return bytes;
}

}  // namespace

uint8_t NearestLevel(int16_t sample) {
  const auto& table = voxsplit::SampleTable();
  // lower_bound relies on the table being sorted ascending; it yields the first entry not less
  // than the sample.
  const auto above = std::lower_bound(table.begin(), table.end(), sample);
  // Samples at or below the first entry clamp to level 0, and samples past the last entry clamp to
  // 255.
  if (above == table.begin()) return 0;
  if (above == table.end()) return 255;
  const auto below = above - 1;
  const int up = *above - sample;
  const int down = sample - *below;
  // On equal distances `down <= up` picks the lower level.
  return static_cast<uint8_t>((down <= up ? below : above) - table.begin());
}

std::vector<uint8_t> EncodeBlock(const int16_t* samples, Coding coding) {
  uint8_t levels[kBlock];
  bool silent = true;
  for (std::size_t i = 0; i < kBlock; ++i) {
    levels[i] = NearestLevel(samples[i]);
    // A block counts as silent only when every level is 128, the level the tests expect for a
    // sample of 0.
    silent = silent && levels[i] == 128;
  }
  // Silence is checked before the coding, so kLevel and kDelta also yield an empty block for it.
  if (silent) return {};
  std::vector<uint8_t> level_block(levels, levels + kBlock);
  if (coding == Coding::kLevel) return level_block;
  std::vector<uint8_t> delta = DeltaCodes(levels);
  // Under kBest the delta form wins only when it is strictly shorter than 1024 bytes; otherwise
  // the level block is used.
  if (coding == Coding::kDelta || delta.size() < kBlock) return delta;
  return level_block;
}

bool EncodeArchive(const std::vector<std::vector<int16_t>>& clips, uint32_t sample_rate, Coding coding,
                   std::string& archive, std::string& error) {
  // Header: 16 zero bytes, then four 32-bit little-endian words (clip count, 0, sample rate, 0),
  // 32 bytes in all before the clip table.
  archive.assign(16, '\0');
  kit::AppendLe(archive, static_cast<uint32_t>(clips.size()), 4);
  kit::AppendLe(archive, 0, 4);
  kit::AppendLe(archive, sample_rate, 4);
  kit::AppendLe(archive, 0, 4);
  const std::size_t table = archive.size();
  // One 8-byte entry per clip is reserved and filled in as that clip is written: bytes 2-3 get its
  // block count, bytes 4-7 the offset of its block-size list, and bytes 0-1 stay zero.
  archive.append(clips.size() * 8, '\0');
  for (std::size_t c = 0; c < clips.size(); ++c) {
    const std::vector<int16_t>& clip = clips[c];
    // Rounds up: 2500 samples make 3 blocks, while an empty clip makes 0 and gets an entry with no
    // sizes and no data.
    const std::size_t blocks = (clip.size() + kBlock - 1) / kBlock;
    if (blocks > 0xFFFF) {
      error = "clip " + std::to_string(c) + " is longer than 65535 blocks";
      return false;
    }
    // Checked before the offset is stored, because the offset field holds only 32 bits.
    if (archive.size() > 0xFFFFFFFFu) {
      error = "archive is larger than 4 GB";
      return false;
    }
    kit::PutLe16(&archive[table + 8 * c + 2], static_cast<uint32_t>(blocks));
    kit::PutLe32(&archive[table + 8 * c + 4], static_cast<uint32_t>(archive.size()));
    const std::size_t sizes = archive.size();
    // Each block's 16-bit size is written into this list once the block is encoded, and the block
    // bytes follow the list in block order.
    archive.append(blocks * 2, '\0');
    for (std::size_t b = 0; b < blocks; ++b) {
      // Zero-initialised, so a final partial block is filled out with samples of 0.
      int16_t samples[kBlock] = {};
      const std::size_t n = std::min(kBlock, clip.size() - b * kBlock);
      std::copy_n(clip.begin() + static_cast<std::ptrdiff_t>(b * kBlock), n, samples);
      const std::vector<uint8_t> block = EncodeBlock(samples, coding);
      kit::PutLe16(&archive[sizes + 2 * b], static_cast<uint32_t>(block.size()));
      archive.append(block.begin(), block.end());
    }
  }
  return true;
}

}  // namespace koepack
