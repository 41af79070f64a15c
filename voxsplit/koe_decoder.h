// Decoder of KOE voice archives: header, clip table and the three block codings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace voxsplit {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kClipEntrySize = 8;
constexpr std::size_t kBlockSamples = 1024;
// Every decoded sample is stored twice as a 16-bit little-endian value.
constexpr std::size_t kBlockBytes = kBlockSamples * 4;

// Random access to the bytes of an archive.
class ArchiveSource {
 public:
  virtual ~ArchiveSource() = default;
  virtual uint64_t Size() const = 0;
  // Reads exactly n bytes at offset; false on a short read or an error.
  virtual bool ReadAt(uint64_t offset, void* dst, std::size_t n) = 0;
};

// An archive held in memory.
class MemorySource : public ArchiveSource {
 public:
  MemorySource(const void* data, std::size_t size)
      : data_(static_cast<const uint8_t*>(data)), size_(size) {}
  uint64_t Size() const override { return size_; }
  bool ReadAt(uint64_t offset, void* dst, std::size_t n) override;

 private:
  const uint8_t* data_;
  std::size_t size_;
};

// How a block's delta codes ended.
enum class BlockEnd { kFull, kCodesRanOut };

// Decodes one block of `size` bytes into 1024 samples at `out` (kBlockBytes bytes).
// A delta block whose codes run out early is filled up with silence.
BlockEnd DecodeBlock(const uint8_t* data, std::size_t size, uint8_t* out);

enum class ClipStatus {
  kOk,
  kNoClip,   // index past the last clip
  kDamaged,  // header, table, sizes or data shorter than claimed, or unreadable
};

// Decodes clips; keeps its buffers between calls and only ever enlarges them.
class ClipDecoder {
 public:
  // The whole clip at once.
  ClipStatus Decode(ArchiveSource& source, uint64_t index);

  // A clip a run of blocks at a time, so a clip of many blocks that take no
  // room in the archive costs no more than a run: Start reads the clip's entry,
  // sizes and data; each Next decodes up to `max_blocks` more blocks into
  // data(), false when none are left.
  ClipStatus Start(ArchiveSource& source, uint64_t index);
  bool Next(std::size_t max_blocks);
  // Bytes of the whole started clip.
  uint64_t clip_bytes() const { return static_cast<uint64_t>(blocks_total_) * kBlockBytes; }

  // The blocks decoded last: samples() * 4 bytes.
  const uint8_t* data() const { return out_.data(); }
  std::size_t bytes() const { return out_bytes_; }
  std::size_t samples() const { return out_bytes_ / 4; }

 private:
  std::vector<uint8_t> sizes_;
  std::vector<uint8_t> blocks_;
  std::vector<uint8_t> out_;
  std::size_t out_bytes_ = 0;
  std::size_t blocks_total_ = 0;  // of the started clip
  std::size_t next_block_ = 0;
  std::size_t next_data_ = 0;     // where the next block's data starts in blocks_
};

}  // namespace voxsplit
