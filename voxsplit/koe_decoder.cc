/*
 * Decodes KOE archives. MemorySource serves reads from memory. DecodeBlock turns one block into
 * 1024 doubled 16-bit samples, picking the coding from the block's byte size: 0 bytes gives
 * silence, 1024 bytes gives one raw level per sample, and any other size gives 4-bit delta codes.
 * ClipDecoder::Start reads the header, one clip-table entry, that clip's 16-bit block sizes and
 * all its block data into buffers. Next then walks those buffers using next_block_ and next_data_.
 * Decode is Start followed by one Next covering every block.
 */
#include "koe_decoder.h"

#include <algorithm>

#include <cstring>

#include "koe_tables.h"
#include "little_endian.h"

namespace voxsplit {
namespace {

using kit::GetLe16;
using kit::GetLe32;

// Sample value for a level, as the 4 output bytes (the sample twice, little-endian).
struct SampleBytes {
  std::array<std::array<uint8_t, 4>, 256> bytes{};
  // Built once per process. Casting to uint16_t keeps the two's-complement bits for splitting,
  // e.g. level 0 gives -32768 = 0x8000, stored as 00 80 00 80.
  SampleBytes() {
    for (std::size_t level = 0; level < 256; ++level) {
      const auto v = static_cast<uint16_t>(SampleTable()[level]);
      const auto lo = static_cast<uint8_t>(v & 0xFF);
      const auto hi = static_cast<uint8_t>(v >> 8);
      bytes[level] = {lo, hi, lo, hi};
    }
  }
};

const SampleBytes& Bytes() {
  static const SampleBytes table;
  return table;
}

// Never shrinks, so bytes past need may hold an earlier clip's data; callers track their own
// lengths.
void Grow(std::vector<uint8_t>& buf, std::size_t need) {
  if (buf.size() < need) buf.resize(need);
}

}  // namespace

bool MemorySource::ReadAt(uint64_t offset, void* dst, std::size_t n) {
  if (offset > size_ || n > size_ - offset) return false;
  // memcpy is skipped for n == 0, so an empty source with a null pointer is never passed to it.
  if (n > 0) std::memcpy(dst, data_ + offset, n);
  return true;
}

BlockEnd DecodeBlock(const uint8_t* data, std::size_t size, uint8_t* out) {
  const auto& bytes = Bytes().bytes;
  if (size == 0) {
    std::memset(out, 0, kBlockBytes);
    return BlockEnd::kFull;
  }
  if (size == kBlockSamples) {
    for (std::size_t i = 0; i < kBlockSamples; ++i) std::memcpy(out + 4 * i, bytes[data[i]].data(), 4);
    return BlockEnd::kFull;
  }
  const auto& delta = DeltaTable();
  // Each byte holds two codes, so a block of size bytes has size * 2 codes to walk.
  const std::size_t codes = size * 2;
  std::size_t pos = 0;  // in 4-bit codes, low half of a byte first
  std::size_t n = 0;
  unsigned level = 0;
  auto code_at = [data](std::size_t p) -> unsigned {
    const uint8_t b = data[p / 2];
    return (p % 2 == 0) ? (b & 0x0Fu) : (b >> 4);
  };
  // Stops at 1024 samples even if codes remain, so trailing bytes of a long block are ignored.
  while (n < kBlockSamples && pos < codes) {
    unsigned step = code_at(pos++);
    // Code 15 is an escape: the next two codes form an 8-bit step index, low code first, e.g.
    // codes 15, 0, 8 give index 0x80.
    if (step == 15) {
      if (codes - pos < 2) break;  // escape without its two codes
      step = code_at(pos) | code_at(pos + 1) << 4;
      pos += 2;
    }
    // The step is subtracted and the result wraps to 0..255, e.g. level 0 with code 2 (step 1)
    // becomes 255, and with code 1 (step -1) becomes 1.
    level = (level - static_cast<unsigned>(static_cast<int>(delta[step]))) & 0xFFu;
    std::memcpy(out + 4 * n, bytes[level].data(), 4);
    ++n;
  }
  if (n == kBlockSamples) return BlockEnd::kFull;
  // Zero bytes are sample 0, so the unwritten tail decodes as silence.
  std::memset(out + 4 * n, 0, (kBlockSamples - n) * 4);
  return BlockEnd::kCodesRanOut;
}

ClipStatus ClipDecoder::Decode(ArchiveSource& source, uint64_t index) {
  const ClipStatus status = Start(source, index);
  if (status == ClipStatus::kOk) Next(blocks_total_);
  return status;
}

// Counters are cleared before any read, so every failure leaves bytes() at 0 and a following Next
// decodes nothing.
ClipStatus ClipDecoder::Start(ArchiveSource& source, uint64_t index) {
  out_bytes_ = 0;
  blocks_total_ = next_block_ = next_data_ = 0;
  const uint64_t file_size = source.Size();
  uint8_t header[kHeaderSize];
  if (!source.ReadAt(0, header, sizeof header)) return ClipStatus::kDamaged;
  // Clip count is the 32-bit value at header offset 16; at most (2^32 - 1) * 8 table bytes, so the
  // product below cannot overflow 64 bits.
  const uint64_t count = GetLe32(header + 16);
  if (index >= count) return ClipStatus::kNoClip;
  // The whole table must lie in the file, then only the one entry is read.
  if (kHeaderSize + count * kClipEntrySize > file_size) return ClipStatus::kDamaged;
  uint8_t entry[kClipEntrySize];
  if (!source.ReadAt(kHeaderSize + index * kClipEntrySize, entry, sizeof entry)) return ClipStatus::kDamaged;
  // Entry layout: 16-bit block count at byte 2, 32-bit offset of the clip's size list at byte 4.
  const std::size_t blocks = GetLe16(entry + 2);
  const uint64_t offset = GetLe32(entry + 4);

  // Block sizes: nothing is allocated for data that is not in the file.
  const uint64_t sizes_bytes = 2 * static_cast<uint64_t>(blocks);
  if (offset > file_size || sizes_bytes > file_size - offset) return ClipStatus::kDamaged;
  Grow(sizes_, sizes_bytes);
  if (!source.ReadAt(offset, sizes_.data(), sizes_bytes)) return ClipStatus::kDamaged;
  uint64_t data_bytes = 0;
  // At most 65535 blocks of 65535 bytes, so the sum fits easily in 64 bits.
  for (std::size_t b = 0; b < blocks; ++b) data_bytes += GetLe16(sizes_.data() + 2 * b);
  const uint64_t data_offset = offset + sizes_bytes;
  // The check at the offset test already guarantees data_offset <= file_size, so this subtraction
  // cannot wrap.
  if (data_bytes > file_size - data_offset) return ClipStatus::kDamaged;
  Grow(blocks_, data_bytes);
  if (!source.ReadAt(data_offset, blocks_.data(), data_bytes)) return ClipStatus::kDamaged;
  // Set only after all reads succeed, so a failed Start leaves no blocks for Next.
  blocks_total_ = blocks;
  return ClipStatus::kOk;
}

bool ClipDecoder::Next(std::size_t max_blocks) {
  // next_block_ never passes blocks_total_, so the difference cannot wrap; e.g. 100 blocks in runs
  // of 64 give runs of 64 and 36, then false.
  const std::size_t run = std::min(max_blocks, blocks_total_ - next_block_);
  out_bytes_ = 0;
  if (run == 0) return false;
  Grow(out_, run * kBlockBytes);
  for (std::size_t i = 0; i < run; ++i, ++next_block_) {
    const std::size_t size = GetLe16(sizes_.data() + 2 * next_block_);
    // Blocks' data lie back to back in blocks_, so next_data_ is the running sum of the sizes
    // already decoded.
    DecodeBlock(blocks_.data() + next_data_, size, out_.data() + i * kBlockBytes);
    next_data_ += size;
  }
  out_bytes_ = run * kBlockBytes;
  return true;
}

}  // namespace voxsplit
