/*
 * DuvReader walks a package held behind PackageBytes. Begin checks the 36-byte header. Each Next
 * call then reads one 12-byte chunk head and, for a unit chunk, its 32 field bytes and its zlib
 * payload. ReadUnitData reads that payload in 64 KiB blocks, hashes every compressed byte with MD5
 * and inflates as it goes, feeding UnitLayout, which splits off the name and streams the text to
 * the sink. Structural faults go to the reader through Fail and stop all further reading. Content
 * faults go only to DuvUnit::fault, which keeps the first one, and reading goes on with the next
 * chunk.
 */
#include "duv_reader.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "md5.h"

namespace scribal {
namespace {

// The comparison covers all 32 bytes, so the array's zero fill after the text must also be zero in
// the file.
constexpr char kSignature[32] = "Uniform Corl File Format 1.00";
constexpr std::uint32_t kUnitTag = 0x42454444;  // "DDEB"
constexpr std::uint32_t kEndTag = 0x00444E45;   // "END\0"
// Size of both the compressed read buffer and the inflate output buffer.
constexpr std::size_t kBlock = 1 << 16;

// Little-endian: bytes 01 02 00 00 give 0x0201 = 513.
std::uint32_t Le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// Splits inflated bytes into name, text and the closing NUL as they come.
class UnitLayout {
 public:
  // unit->name grows in place; text may be null or hold an empty function, and then the text is
  // dropped.
  UnitLayout(DuvUnit* unit, const DuvTextSink* text) : unit_(unit), text_(text) {}

  // Takes the next inflated bytes; false for a name without end.
  bool Take(const char* p, std::size_t n) {
    // A name's NUL can land anywhere in a piece, so one call may finish the name and go on to text
    // in the same loop.
    while (n > 0) {
      if (!named_) {
        const char* nul = static_cast<const char*>(std::memchr(p, '\0', n));
        const std::size_t take = nul ? static_cast<std::size_t>(nul - p) : n;
        // The limit counts the name without its NUL: 1024 bytes pass, a 1025th fails, and bad_
        // keeps the unit incomplete from then on.
        if (unit_->name.size() + take > DuvReader::kMaxName) {
          bad_ = true;
          return false;
        }
        unit_->name.append(p, take);
        // No NUL yet, so the name continues in the next piece.
        if (!nul) return true;
        named_ = true;
        // Skips the name's NUL; n may drop to 0 here, which ends the loop.
        p += take + 1;
        n -= take + 1;
        continue;
      }
      // The last byte seen is held back: it may be the closing NUL.
      if (held_) Pass(&last_, 1);
      // Worked case: text ab arriving as a then b plus NUL holds a, then passes a and b and holds
      // the NUL, which is never handed on.
      if (n > 1) Pass(p, n - 1);
      last_ = p[n - 1];
      held_ = true;
      n = 0;
    }
    return true;
  }

  // Whether the unit ended as name, NUL, text, NUL.
  bool Complete() const { return !bad_ && named_ && held_ && last_ == '\0'; }

 private:
  void Pass(const char* p, std::size_t n) {
    if (text_ && *text_) (*text_)(std::string_view(p, n));
  }

  DuvUnit* unit_;
  const DuvTextSink* text_;
  // Set once the name's NUL has been seen; from then on every byte is text.
  bool named_ = false;
  bool bad_ = false;
  // held_ and last_ keep one byte back until more arrives; Complete needs that final byte to be a
  // NUL, so a unit ending right after the name's NUL fails.
  bool held_ = false;
  char last_ = 0;
};

}  // namespace

bool MemoryBytes::Read(std::uint64_t at, void* out, std::size_t n) {
  // at is checked first so that size - at cannot wrap; a read ending exactly at the end passes.
  if (at > bytes_.size() || n > bytes_.size() - at) return false;
  if (n > 0) std::memcpy(out, bytes_.data() + at, n);
  return true;
}

// Returns false so callers can return its result; Next checks fault_ first, so after any fault
// every later Next returns false.
bool DuvReader::Fail(DuvFault fault, std::uint64_t at) {
  fault_ = fault;
  fault_at_ = at;
  return false;
}

bool DuvReader::Begin() {
  const std::uint64_t size = bytes_.size();
  if (size < 36) return Fail(DuvFault::kShortHeader, 0);
  unsigned char head[36];
  if (!bytes_.Read(0, head, sizeof head)) return Fail(DuvFault::kReadFailed, 0);
  if (std::memcmp(head, kSignature, sizeof kSignature) != 0) return Fail(DuvFault::kSignature, 0);
  // The stored length covers everything after the header: a 100-byte file must store 64.
  if (Le32(head + 32) != size - 36) return Fail(DuvFault::kHeaderLength, 32);
  at_ = 36;
  return true;
}

bool DuvReader::Next(DuvUnit* unit, const DuvTextSink* text) {
  if (done_ || fault_ != DuvFault::kNone) return false;
  const std::uint64_t size = bytes_.size();
  const std::uint64_t at = at_;
  // at_ never passes size, so size - at cannot wrap; fewer than 12 bytes means a cut head or a
  // missing end chunk.
  if (size - at < 12) return Fail(DuvFault::kCutChunkHead, at);
  // Room for the 12-byte head plus the 32 field bytes read further on.
  unsigned char head[44];
  if (!bytes_.Read(at, head, 12)) return Fail(DuvFault::kReadFailed, at);
  const std::uint32_t tag = Le32(head), complement = Le32(head + 4), length = Le32(head + 8);
  // The second word must be the bitwise complement of the tag; for the unit tag 0x42454444 that is
  // 0xBDBABBBB.
  if ((tag ^ complement) != 0xFFFFFFFFu) return Fail(DuvFault::kTagComplement, at + 4);
  if (tag == kEndTag) {
    if (length != 0) return Fail(DuvFault::kEndLength, at + 8);
    // The end chunk must be the last 12 bytes of the file.
    if (size - at != 12) return Fail(DuvFault::kAfterEnd, at + 12);
    done_ = true;
    return false;
  }
  if (tag != kUnitTag) return Fail(DuvFault::kUnknownChunk, at);
  // Written as a subtraction so a huge length such as 0xFFFFFFF0 cannot overflow a sum.
  if (length > size - at - 12) return Fail(DuvFault::kChunkPastEnd, at + 8);
  if (length < 32) return Fail(DuvFault::kUnitFields, at + 8);
  if (!bytes_.Read(at + 12, head + 12, 32)) return Fail(DuvFault::kReadFailed, at + 12);

  *unit = DuvUnit();
  unit->offset = at;
  // The fields follow the head: compressed size at +12, reserved at +16, digest at +20 through +35
  // (read in ReadUnitData), stored length at +36, index at +40, and data from +44.
  unit->compressed = Le32(head + 12);
  unit->stored_length = Le32(head + 36);
  unit->index = Le32(head + 40);
  // The payload length must equal the 32 field bytes plus the compressed size; 100 compressed
  // bytes need 132.
  if (unit->compressed != length - 32 || Le32(head + 16) != 0) return Fail(DuvFault::kUnitFields, at + 8);
  ReadUnitData(unit, at, text);
  if (fault_ != DuvFault::kNone) return false;
  // Digest and stream are checked first; a wrong index is the lesser fault.
  if (unit->fault == DuvFault::kNone && unit->index != next_index_) unit->fault = DuvFault::kIndex;
  // Units with faults are counted too, so later indexes are still checked against their place.
  ++next_index_;
  // With a length of 132, the next chunk starts 144 bytes on.
  at_ = at + 12 + length;
  return true;
}

void DuvReader::ReadUnitData(DuvUnit* unit, std::uint64_t at, const DuvTextSink* text) {
  unsigned char digest[16];
  if (!bytes_.Read(at + 20, digest, sizeof digest)) {
    Fail(DuvFault::kReadFailed, at + 20);
    return;
  }
  // Keeps only the first content fault; later ones are dropped.
  auto note = [unit](DuvFault f) {
    if (unit->fault == DuvFault::kNone) unit->fault = f;
  };

  z_stream z{};
  // A failed init is a content fault of this unit, not of the package.
  if (inflateInit(&z) != Z_OK) {
    note(DuvFault::kStream);
    return;
  }
  UnitLayout layout(unit, text);
  std::vector<unsigned char> in(kBlock), out(kBlock);
  kit::Md5 md5;
  std::uint64_t inflated = 0;
  bool inflating = true, ended = false;
  std::uint64_t left = unit->compressed, pos = at + 44;
  // Reading goes on after inflating stops, so the digest still covers every compressed byte.
  while (left > 0 || (inflating && !ended)) {
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, kBlock));
    if (n > 0 && !bytes_.Read(pos, in.data(), n)) {
      Fail(DuvFault::kReadFailed, pos);
      break;
    }
    md5.Update(in.data(), n);
    pos += n;
    left -= n;
    if (!inflating) continue;
    // A block arriving after the stream's end means leftover bytes.
    if (ended) {
      if (n > 0) note(DuvFault::kAfterStream);
      inflating = false;
      continue;
    }
    z.next_in = in.data();
    z.avail_in = static_cast<uInt>(n);
    // Drains one input block, which may inflate to many 64 KiB output blocks.
    do {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      const int r = inflate(&z, Z_NO_FLUSH);
      const std::size_t got = out.size() - z.avail_out;
      // Z_BUF_ERROR with no output only means no progress is possible without more input, so it is
      // not a fault.
      if (r != Z_OK && r != Z_STREAM_END && !(r == Z_BUF_ERROR && got == 0)) {
        note(DuvFault::kStream);
        inflating = false;
        break;
      }
      // Beyond the stored length nothing is taken: a bomb stops here.
      const bool past = got > unit->stored_length - inflated;
      // Worked case: with a stored length of 100, 90 already taken and 65536 got, past holds and
      // only 10 more bytes reach the layout.
      const std::size_t take = past ? static_cast<std::size_t>(unit->stored_length - inflated) : got;
      inflated += take;
      if (!layout.Take(reinterpret_cast<const char*>(out.data()), take)) {
        note(DuvFault::kLayout);
        inflating = false;
        break;
      }
      if (past) {
        note(DuvFault::kInflatesPast);
        inflating = false;
        break;
      }
      if (r == Z_STREAM_END) {
        ended = true;
        // Input left unused in this block after the stream's end.
        if (z.avail_in > 0) note(DuvFault::kAfterStream);
        break;
      }
      if (got < out.size() && (z.avail_in == 0 || r == Z_BUF_ERROR)) break;  // needs more input
    } while (true);
    if (inflating && !ended && left == 0) {
      note(DuvFault::kStream);  // input used up before the stream's end
      inflating = false;
    }
  }
  // Frees zlib's state on every way out of the loop, including the break after a read failure.
  inflateEnd(&z);
  // A read failure is a package fault; the unit's remaining checks are left undone.
  if (fault_ != DuvFault::kNone) return;

  // An empty payload is compared against a zeroed digest, not against the MD5 of no bytes.
  const kit::Md5::Digest actual = unit->compressed ? md5.Final() : kit::Md5::Digest{};
  unit->digest_ok = std::memcmp(actual.data(), digest, sizeof digest) == 0;
  // After any fault noted while inflating, the precedence is digest, then length, then layout.
  if (unit->fault == DuvFault::kNone && !unit->digest_ok) unit->fault = DuvFault::kDigest;
  if (unit->fault == DuvFault::kNone && inflated != unit->stored_length) unit->fault = DuvFault::kLength;
  if (unit->fault == DuvFault::kNone && !layout.Complete()) unit->fault = DuvFault::kLayout;
}

}  // namespace scribal
