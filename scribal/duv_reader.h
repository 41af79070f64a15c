// Reads a .duv package chunk by chunk and checks everything it can: the header,
// every chunk's lengths against the file, tags, indexes, MD5 digests, the zlib
// streams and the lengths they inflate to. Memory stays flat whatever the file
// claims: compressed bytes are read and inflated in small blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace scribal {

// Where the bytes of a package come from.
class PackageBytes {
 public:
  virtual ~PackageBytes() = default;
  virtual std::uint64_t size() const = 0;
  // Reads exactly `n` bytes at `at`; false on a failed read.
  virtual bool Read(std::uint64_t at, void* out, std::size_t n) = 0;
};

class MemoryBytes : public PackageBytes {
 public:
  explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  bool Read(std::uint64_t at, void* out, std::size_t n) override;

 private:
  std::string_view bytes_;
};

enum class DuvFault {
  kNone,
  kReadFailed,
  kShortHeader,     // fewer than 36 bytes
  kSignature,
  kHeaderLength,    // header length field is not the file size - 36
  kCutChunkHead,    // fewer than 12 bytes left for a chunk head
  kTagComplement,
  kUnknownChunk,
  kChunkPastEnd,    // payload length runs past the end of the file
  kUnitFields,      // payload length is not 32 + compressed length, or reserved is not 0
  kIndex,           // index field is not the unit's place
  kDigest,
  kStream,          // the zlib stream is broken or cut short
  kAfterStream,     // compressed bytes left over after the stream's end
  kInflatesPast,    // inflates to more than its stored length (a bomb)
  kLength,          // inflates to fewer bytes than its stored length
  kLayout,          // not name, NUL, text, NUL
  kEndLength,
  kAfterEnd,        // bytes after the end chunk
};

struct DuvUnit {
  std::uint64_t offset = 0;  // of the chunk head
  std::uint32_t index = 0;   // as stored
  std::uint32_t compressed = 0;
  std::uint32_t stored_length = 0;
  bool digest_ok = false;
  std::string name;          // up to the first NUL (at most kMaxName bytes)
  DuvFault fault = DuvFault::kNone;  // first fault of the unit's own content
};

// Receives a unit's text (between the name's NUL and the closing NUL) in pieces.
using DuvTextSink = std::function<void(std::string_view)>;

class DuvReader {
 public:
  static constexpr std::size_t kMaxName = 1024;

  explicit DuvReader(PackageBytes& bytes) : bytes_(bytes) {}

  // Checks the header; false with fault() set when the package is unusable.
  bool Begin();
  // Reads the next unit chunk into `unit`, its content checked (faults in
  // `unit->fault`) and its text handed to `text` when given and sound so far.
  // False at the end chunk (done()) or on a fault of the layout (fault()),
  // after which nothing more can be read.
  bool Next(DuvUnit* unit, const DuvTextSink* text = nullptr);

  bool done() const { return done_; }
  DuvFault fault() const { return fault_; }
  // Offset where the fault was found.
  std::uint64_t fault_offset() const { return fault_at_; }
  // Units read so far.
  std::uint64_t units() const { return next_index_; }

 private:
  bool Fail(DuvFault fault, std::uint64_t at);
  void ReadUnitData(DuvUnit* unit, std::uint64_t at, const DuvTextSink* text);

  PackageBytes& bytes_;
  std::uint64_t at_ = 0;
  std::uint64_t next_index_ = 0;
  bool done_ = false;
  DuvFault fault_ = DuvFault::kNone;
  std::uint64_t fault_at_ = 0;
};

}  // namespace scribal
