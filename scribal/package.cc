/*
 * Builds .duv packages: a fixed header, one zlib-compressed chunk per compiled unit, then an end
 * chunk. The header is rewritten at the end, once the total length is known. A CompiledUnit holds
 * its name, a NUL, then its text, and the name is stored relative to a base folder taken from the
 * first unit. PackageWriter::Impl takes each unit through Begin, Text and End. Short units are
 * compressed by jobs on an ordered pool, while long ones are streamed through a Deflater as their
 * text arrives. The pool's completion callbacks write each chunk and its progress line, and Finish
 * waits for the pool, writes the end chunk, rewinds and writes the real header.
 */
#include "package.h"

#include <zlib.h>

#include <algorithm>

#include "console.h"
#include "errors.h"
#include "little_endian.h"
#include "md5.h"
#include "ordered_pool.h"
#include "path.h"

namespace scribal {
namespace {

constexpr char kSignature[] = "Uniform Corl File Format 1.00";
constexpr std::uint32_t kUnitTag = 0x42454444;  // "DDEB"
constexpr std::uint32_t kEndTag = 0x00444E45;   // "END\0"

// The name is everything before the first NUL; a unit with no NUL is all name.
std::string_view NameOf(const CompiledUnit& unit) {
  const std::size_t nul = unit.find('\0');
  return std::string_view(unit).substr(0, nul == std::string::npos ? unit.size() : nul);
}

// Whether the name lies in the base folder; "\" and "/" match each other.
bool StartsAfter(std::string_view name, std::string_view base) {
  // Compares in stored form so the separators match. The match must then end at a folder boundary:
  // base "src" accepts "src\a.dde" but not "srcx\a.dde", since neither "c" nor "x" is a separator.
  if (name.size() < base.size() || StoredForm(name.substr(0, base.size())) != StoredForm(base)) return false;
  if (base.empty() || base.size() == name.size()) return true;
  return SeparatorAt(base, base.size() - 1) || SeparatorAt(name, base.size());
}

// Chunk head and unit fields for compressed data of a unit of `size` bytes.
std::string UnitHead(const std::string& data, std::uint64_t size, std::uint32_t index) {
  // All fields are little-endian. The tag and its complement sit at 0 and 4, 32 plus the
  // compressed length at 8, and the compressed length at 12. The MD5 of the compressed bytes is at
  // 20, the unit length at 36 and the index at 40. Bytes never set stay zero, including the digest
  // when there is no data.
  std::string chunk(kUnitHeadSize, '\0');
  kit::PutLe32(&chunk[0], kUnitTag);
  kit::PutLe32(&chunk[4], ~kUnitTag);
  kit::PutLe32(&chunk[8], static_cast<std::uint32_t>(32 + data.size()));
  kit::PutLe32(&chunk[12], static_cast<std::uint32_t>(data.size()));
  if (!data.empty()) {
    const kit::Md5::Digest digest = kit::Md5::Of(data);
    chunk.replace(20, digest.size(), reinterpret_cast<const char*>(digest.data()), digest.size());
  }
  kit::PutLe32(&chunk[36], static_cast<std::uint32_t>(size));
  kit::PutLe32(&chunk[40], index);
  return chunk;
}

}  // namespace

std::string Compress(std::string_view bytes) {
  z_stream z{};
  if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) return {};
  // Sized by deflateBound, so a single Z_FINISH call normally completes the stream.
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  int r;
  while ((r = deflate(&z, Z_FINISH)) == Z_OK) {
    // More room, should the bound ever fall short.
    const std::size_t done = z.total_out;
    out.resize(out.size() + 1024);
    z.next_out = reinterpret_cast<Bytef*>(out.data() + done);
    z.avail_out = static_cast<uInt>(out.size() - done);
  }
  // Anything but a finished stream leaves an empty result.
  out.resize(r == Z_STREAM_END ? z.total_out : 0);
  deflateEnd(&z);
  return out;
}

std::string PackageHeader(std::uint64_t file_size) {
  std::string h(kHeaderSize, '\0');
  h.replace(0, sizeof kSignature - 1, kSignature);
  // The signature goes at the start, and offset 32 holds the length of everything after the
  // header. A file_size of 35 or less writes 0 there, which is what the placeholder header
  // carries.
  kit::PutLe32(&h[32], file_size > 35 ? static_cast<std::uint32_t>(file_size - kHeaderSize) : 0);
  return h;
}

std::string UnitChunk(std::string_view unit, std::uint32_t index) {
  const std::string data = Compress(unit);
  return UnitHead(data, unit.size(), index) + data;
}

std::string EndChunk() {
  std::string chunk(kEndChunkSize, '\0');
  kit::PutLe32(&chunk[0], kEndTag);
  kit::PutLe32(&chunk[4], ~kEndTag);
  return chunk;
}

// With a single unit the base keeps its trailing separator, or is only the root when the name has
// no separator. With several units the separator is dropped: "src\a.dde" gives "src\" or "src".
std::string BaseDirectory(const CompiledUnit& first, bool only) {
  const std::string_view name = NameOf(first);
  const std::size_t sep = LastSeparator(name);
  if (only) {
    if (sep != std::string_view::npos) return std::string(name.substr(0, sep + 1));
    const std::size_t root = RootLength(name);  // "C:a.dde"
    return std::string(name.substr(0, root));
  }
  if (sep == std::string_view::npos) return std::string(name.substr(0, RootLength(name)));
  return std::string(name.substr(0, sep));
}

std::string BaseDirectory(const std::vector<CompiledUnit>& units) {
  return units.empty() ? std::string() : BaseDirectory(units[0], units.size() == 1);
}

// A name outside the base keeps its full path, only converted to stored form. Inside the base, the
// base and one following separator are cut off.
std::string StoredName(std::string_view name, const std::string& base) {
  if (StartsAfter(name, base)) {
    name.remove_prefix(base.size());
    if (!name.empty() && IsSeparator(name[0])) name.remove_prefix(1);
  }
  return StoredForm(name);
}

CompiledUnit StoredUnit(const CompiledUnit& unit, const std::string& base) {
  const std::string_view name = NameOf(unit);
  CompiledUnit stored = StoredName(name, base);
  // Everything from the NUL on is kept, so only the name changes.
  stored.append(std::string_view(unit).substr(name.size()));
  return stored;
}

namespace {

// One zlib stream fed piece by piece: the same bytes as Compress of the whole.
class Deflater {
 public:
  // ok_ also records later failures: once Run fails, Add and Finish return false without calling
  // zlib again.
  Deflater() { ok_ = deflateInit(&z_, Z_DEFAULT_COMPRESSION) == Z_OK; }
  ~Deflater() {
    if (ok_) deflateEnd(&z_);
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // False when zlib fails.
  bool Add(std::string_view bytes) {
    while (ok_ && !bytes.empty()) {
      // avail_in is a uInt, so input goes in at most 2^30 bytes per call.
      const std::size_t n = std::min<std::size_t>(bytes.size(), 1u << 30);
      ok_ = Run(bytes.substr(0, n), Z_NO_FLUSH);
      bytes.remove_prefix(n);
    }
    return ok_;
  }
  bool Finish() { return ok_ && (ok_ = Run({}, Z_FINISH)); }
  std::string& data() { return data_; }

 private:
  bool Run(std::string_view bytes, int flush) {
    z_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z_.avail_in = static_cast<uInt>(bytes.size());
    char buf[1 << 16];
    for (;;) {
      z_.next_out = reinterpret_cast<Bytef*>(buf);
      z_.avail_out = sizeof buf;
      const int r = deflate(&z_, flush);
      // Z_BUF_ERROR only means no progress was possible this round, not a failure.
      if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) return false;
      data_.append(buf, sizeof buf - z_.avail_out);
      if (r == Z_STREAM_END) return true;
      // Without flushing, a call is done when all input is consumed and zlib left room in buf,
      // meaning it has nothing more to give yet. With Z_FINISH the loop runs until stream end.
      if (flush == Z_NO_FLUSH && z_.avail_in == 0 && z_.avail_out != 0) return true;
    }
  }

  z_stream z_{};
  bool ok_ = false;
  std::string data_;
};

}  // namespace

class PackageWriter::Impl {
 public:
  Impl(Output& out, std::string out_path, unsigned threads)
      : out_(out), out_path_(std::move(out_path)), pool_(threads, 2 * std::size_t{std::max(threads, 1u)}) {}

  void Begin(const std::string& name) {
    // Each unit gets a fresh Slot, because a pool job or callback may still hold the previous one.
    slot_ = std::make_shared<Slot>();
    deflater_.reset();
    // The first name's stored form does not depend on whether more follow.
    if (index_ == 0) first_name_ = name;
    // For "src\a.dde" the base "src" gives "a.dde", and "src\" would give the same, since
    // StoredName also strips a separator after the base.
    slot_->unit = StoredName(name, index_ == 0 ? BaseDirectory(name, false) : base_);
    slot_->line = "Write : " + slot_->unit + "\n";
    // The held unit is name, NUL, then text, and size_ counts all of it.
    slot_->unit += '\0';
    size_ = slot_->unit.size();
  }

  void Text(std::string_view piece) {
    size_ += piece.size();
    // When a unit would reach kStreamFrom bytes it switches to streaming. The bytes held so far
    // are deflated first and their memory released, and then this piece and every later one go
    // straight into the stream.
    if (!deflater_ && slot_->unit.size() + piece.size() >= kStreamFrom) {
      deflater_ = std::make_unique<Deflater>();
      Deflate(slot_->unit);
      CompiledUnit().swap(slot_->unit);
    }
    if (deflater_) {
      Deflate(piece);
    } else {
      slot_->unit.append(piece);
    }
  }

  void End(bool last) {
    if (index_ == 0) {
      // The base can only be set here, when End tells whether the first unit is also the last. The
      // header written now is a placeholder that Finish overwrites.
      base_ = BaseDirectory(first_name_, last);
      Write(PackageHeader(0));
    }
    // The length fields are 32 bits wide.
    if (size_ > 0xFFFFFFFFu || index_ > 0xFFFFFFFFu) throw TVask::TFileErrorNumber(out_path_, 301, TooLargeError());
    const auto index = static_cast<std::uint32_t>(index_++);
    std::shared_ptr<Slot> slot = std::move(slot_);
    Job job;
    // A streamed unit is already compressed, so its job stays empty and only its head is built
    // here. A held unit is compressed by the job on a pool thread.
    if (deflater_) {
      if (!deflater_->Finish()) throw TVask::TFileErrorNumber(out_path_, 301, TooLargeError());
      slot->data = std::move(deflater_->data());
      deflater_.reset();
      // The length field at offset 8 holds 32 plus the compressed length, so that sum must fit in
      // 32 bits.
      if (slot->data.size() > 0xFFFFFFFFu - 32) throw TVask::TFileErrorNumber(out_path_, 301, TooLargeError());
      slot->head = UnitHead(slot->data, size_, index);
    } else {
      job = [slot, index] {
        slot->head = UnitChunk(slot->unit, index);
        CompiledUnit().swap(slot->unit);
      };
    }
    // The callback captures the Slot by shared pointer, so the chunk stays alive until it is
    // written. written_ counts the bytes for the final header.
    pool_.Add(std::move(job), [this, slot] {
      progress_ += slot->line;
      if (progress_.size() > kHeldProgress) ShowProgress();
      Write(slot->head);
      Write(slot->data);
      written_ += slot->head.size() + slot->data.size();
    });
  }

  void Finish() {
    // Waits until every queued unit has been compressed and written before the end chunk goes out.
    pool_.Flush();
    ShowProgress();
    // With no units the header is still written, so an empty package is a header followed by an
    // end chunk.
    if (index_ == 0) Write(PackageHeader(0));
    Write(EndChunk());
    written_ += kEndChunkSize;
    // written_ starts at kHeaderSize, so this difference is the length after the header, and it
    // must fit the 32-bit field.
    if (written_ - kHeaderSize > 0xFFFFFFFFu) throw TVask::TFileErrorNumber(out_path_, 301, TooLargeError());
    if (!out_.Rewind()) throw TVask::TFileErrorNumber(out_path_, 301, out_.error());
    // Overwrites the placeholder with the real length; this needs an output that can rewind.
    Write(PackageHeader(written_));
  }

 private:
  using Job = kit::OrderedPool::Job;
  struct Slot {
    CompiledUnit unit;  // a unit short enough to be held whole
    std::string line;   // the progress line
    std::string head;   // the chunk, or its head when `data` follows
    std::string data;   // compressed as it came
  };

  void Deflate(std::string_view bytes) {
    if (!deflater_->Add(bytes)) throw TVask::TFileErrorNumber(out_path_, 301, TooLargeError());
  }

  // A unit's progress line is due when its chunk is written; the lines wait for
  // the package to be complete (a source error drops them) or for a failed
  // write, as long as they are few; very many units get them as they go.
  static constexpr std::size_t kHeldProgress = 64 * 1024;
  void ShowProgress() {
    if (!progress_.empty()) kit::Err(progress_);
    progress_.clear();
  }

  void Write(const std::string& bytes) {
    // Empty strings are skipped. On a failed write, the held progress lines are shown before the
    // error is raised.
    if (bytes.empty() || out_.Write(bytes.data(), bytes.size())) return;
    ShowProgress();
    throw TVask::TFileErrorNumber(out_path_, 301, out_.error());
  }

  Output& out_;
  const std::string out_path_;
  std::string base_;
  std::string first_name_;
  std::string progress_;
  std::shared_ptr<Slot> slot_;         // the unit being added
  std::unique_ptr<Deflater> deflater_;  // its stream, once it is long
  std::uint64_t size_ = 0;              // its length so far
  std::uint64_t index_ = 0;
  std::uint64_t written_ = kHeaderSize;
  kit::OrderedPool pool_;  // last: its threads stop before the rest goes
};

PackageWriter::PackageWriter(Output& out, std::string out_path, unsigned threads)
    : impl_(std::make_unique<Impl>(out, std::move(out_path), threads)) {}
PackageWriter::~PackageWriter() = default;
void PackageWriter::Add(CompiledUnit unit, bool last) {
  const std::string_view name = NameOf(unit);
  impl_->Begin(std::string(name));
  // The text starts after the NUL; the min turns a unit without a NUL into an empty text.
  impl_->Text(std::string_view(unit).substr(std::min(name.size() + 1, unit.size())));
  impl_->End(last);
}
void PackageWriter::Begin(const std::string& name) { impl_->Begin(name); }
void PackageWriter::Text(std::string_view piece) { impl_->Text(piece); }
void PackageWriter::End(bool last) { impl_->End(last); }
void PackageWriter::Finish() { impl_->Finish(); }

void WritePackage(const std::vector<CompiledUnit>& units, Output& out, const std::string& out_path) {
  // The pool gets as many threads as kit::CoreCount reports.
  PackageWriter writer(out, out_path, kit::CoreCount());
  // Only the final unit is flagged last, which is how a single-unit package gets the one-unit
  // base.
  for (std::size_t i = 0; i < units.size(); ++i) writer.Add(units[i], i + 1 == units.size());
  writer.Finish();
}

}  // namespace scribal
