/*
 * Checks DuvReader against packages the writer makes and against hand-built ones. Chunk assembles
 * a unit chunk field by field so that any field can be set wrong, and Wrap adds the header and end
 * chunk. ReadAll drives Begin and Next to the end, collecting units, texts and a single fault. One
 * test reads back a written package and its truncations; the other runs a table of broken
 * packages, each expected to report one fault.
 */
#include "duv_reader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>

#include "md5.h"
#include "package.h"

namespace scribal {
namespace {

using namespace std::string_literals;

// Little-endian bytes of v: 513 gives 01 02 00 00.
std::string Le(std::uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
  return s;
}

// Name, NUL, text, NUL: the layout the reader calls complete.
CompiledUnit Unit(const std::string& name, const std::string& text) { return name + '\0' + text + '\0'; }

// A unit chunk built by hand around `data`, with every field open to change.
struct Chunk {
  std::string data;
  std::uint32_t stored_length = 0;
  std::uint32_t index = 0;
  std::uint32_t reserved = 0;
  // When set, payload and digest replace the values Bytes computes, to build wrong chunks.
  std::optional<std::uint32_t> payload;
  std::optional<std::string> digest;
  std::string tag = "DDEB";

  std::string Bytes() const {
    // Inverting each tag byte gives the complement word the reader checks.
    std::string inverted = tag;
    for (char& c : inverted) c = static_cast<char>(~c);
    const kit::Md5::Digest d = kit::Md5::Of(data);
    // Empty data gets a zeroed digest, as the reader expects.
    std::string md5 = data.empty() ? std::string(16, '\0') : std::string(d.begin(), d.end());
    // The order matches the reader's offsets: head, compressed size, reserved, digest, stored
    // length, index, data; payload defaults to 32 plus the data size.
    return tag + inverted + Le(payload.value_or(32 + static_cast<std::uint32_t>(data.size()))) +
           Le(static_cast<std::uint32_t>(data.size())) + Le(reserved) + digest.value_or(md5) + Le(stored_length) +
           Le(index) + data;
  }
};

// A well-formed chunk: stored_length is the uncompressed unit size, and the index defaults to the
// first place.
Chunk Of(const CompiledUnit& unit, std::uint32_t index = 0) {
  Chunk c;
  c.data = Compress(unit);
  c.stored_length = static_cast<std::uint32_t>(unit.size());
  c.index = index;
  return c;
}

// PackageHeader gets the whole package size, so the header length check passes whatever the chunks
// hold.
std::string Wrap(const std::string& chunks, const std::string& end = EndChunk()) {
  return PackageHeader(kHeaderSize + chunks.size() + end.size()) + chunks + end;
}

struct Result {
  std::vector<DuvUnit> units;
  std::vector<std::string> texts;
  bool done = false;
  DuvFault fault = DuvFault::kNone;  // of the layout, else the first unit's own
};

Result ReadAll(std::string_view bytes) {
  MemoryBytes source(bytes);
  DuvReader reader(source);
  Result r;
  if (!reader.Begin()) {
    r.fault = reader.fault();
    return r;
  }
  DuvUnit unit;
  std::string text;
  // The pieces of one unit accumulate in text, which is cleared after each unit.
  const DuvTextSink sink = [&text](std::string_view piece) { text += piece; };
  while (reader.Next(&unit, &sink)) {
    // Keeps the first unit's fault; a reader fault at the end replaces it.
    if (r.fault == DuvFault::kNone) r.fault = unit.fault;
    r.units.push_back(unit);
    r.texts.push_back(text);
    text.clear();
  }
  r.done = reader.done();
  // When reading stopped short of the end chunk, the reader's fault wins.
  if (!r.done) r.fault = reader.fault();
  return r;
}

TEST(DuvReader, ReadsWhatTheWriterWrote) {
  // An output over a string: writes overwrite from pos and grow the string, so Rewind followed by
  // Write replaces the start.
  struct Output : scribal::Output {
    std::string bytes;
    std::size_t pos = 0;
    bool Write(const void* d, std::size_t n) override {
      bytes.resize(std::max(bytes.size(), pos + n));
      bytes.replace(pos, n, static_cast<const char*>(d), n);
      pos += n;
      return true;
    }
    // Assigns 0 and returns true.
    bool Rewind() override { return (pos = 0) == 0; }
    unsigned long error() const override { return 0; }
  } out;
  const std::string big(300000, 'x');  // inflates over several blocks
  // Whatever WritePackage writes to standard error is captured and dropped.
  testing::internal::CaptureStderr();
  WritePackage({Unit("a.dde", "int a;\r\n"), Unit("sub\\b.dde", ""), Unit("c.dde", big + std::string(1, '\0') + "z")},
               out, "o.duv");
  testing::internal::GetCapturedStderr();
  const Result r = ReadAll(out.bytes);
  ASSERT_TRUE(r.done);
  EXPECT_EQ(DuvFault::kNone, r.fault);
  ASSERT_EQ(3u, r.units.size());
  const char* names[] = {"a.dde", "sub\\b.dde", "c.dde"};
  // The third text holds a NUL inside; only the last NUL closes the unit, so the inner one stays
  // in the text.
  const std::string texts[] = {"int a;\r\n", "", big + std::string(1, '\0') + "z"};
  for (std::uint32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(names[i], r.units[i].name);
    EXPECT_EQ(i, r.units[i].index);
    EXPECT_TRUE(r.units[i].digest_ok);
    EXPECT_TRUE(texts[i] == r.texts[i]) << i;
  }
  // The first chunk starts right after the 36-byte header.
  EXPECT_EQ(36u, r.units[0].offset);

  // Cut anywhere, it never reads as complete.
  for (std::size_t cut = 0; cut < out.bytes.size(); cut += cut < 200 ? 1 : 997) {
    // The step is one byte below 200 and 997 after that, so the header and first chunk are tried
    // byte by byte.
    const std::string part = out.bytes.substr(0, cut);
    EXPECT_FALSE(ReadAll(part).done) << cut;
    // With the header's length made to fit, the fault is found in the chunks.
    if (cut >= 36) {
      // The original header is replaced by one whose length matches the cut, so Begin passes and
      // the chunk checks must find the cut.
      EXPECT_FALSE(ReadAll(PackageHeader(cut) + part.substr(36)).done) << cut;
    }
  }
}

TEST(DuvReader, HostilePackages) {
  const CompiledUnit a = Unit("a.dde", "int a;\r\n");
  const std::string good = Of(a).Bytes();
  // Builds a package from the good chunk with one field changed.
  auto with = [&](auto change) {
    Chunk c = Of(a);
    change(c);
    return Wrap(c.Bytes());
  };
  std::string zeros(1 << 24, '\0');  // 16 MB of zeros in a few kilobytes
  // Each case names the fault expected first: the reader's when reading stops early, else the
  // first unit's.
  struct Case {
    const char* what;
    std::string bytes;
    DuvFault fault;
  } cases[] = {
      {"empty file", "", DuvFault::kShortHeader},
      {"header cut", Wrap(good).substr(0, 35), DuvFault::kShortHeader},
      {"signature", "X" + Wrap(good).substr(1), DuvFault::kSignature},
      {"header length", PackageHeader(10) + good + EndChunk(), DuvFault::kHeaderLength},
      {"no end chunk", Wrap(good, ""), DuvFault::kCutChunkHead},
      {"chunk head cut", Wrap(good, "END"), DuvFault::kCutChunkHead},
      {"tag complement", Wrap(good, std::string("END\0\xBA\xB1\xBB\xFE\0\0\0\0", 12)), DuvFault::kTagComplement},
      {"unknown chunk", with([](Chunk& c) { c.tag = "DDEC"; }), DuvFault::kUnknownChunk},
      {"wild payload length", with([](Chunk& c) { c.payload = 0xFFFFFFF0u; }), DuvFault::kChunkPastEnd},
      {"payload under 32", with([](Chunk& c) { c.payload = 8; }), DuvFault::kUnitFields},
      {"payload not 32 + N", with([](Chunk& c) { c.payload = 31 + static_cast<std::uint32_t>(c.data.size()); }),
       DuvFault::kUnitFields},
      {"reserved", with([](Chunk& c) { c.reserved = 1; }), DuvFault::kUnitFields},
      {"end length", Wrap(good, std::string("END\0\xBA\xB1\xBB\xFF\1\0\0\0", 12)), DuvFault::kEndLength},
      {"after end", Wrap(good, EndChunk() + "x"), DuvFault::kAfterEnd},
      {"index", with([](Chunk& c) { c.index = 5; }), DuvFault::kIndex},
      {"digest", with([](Chunk& c) { c.digest = std::string(16, 'x'); }), DuvFault::kDigest},
      {"broken stream", with([](Chunk& c) { c.data[3] = static_cast<char>(~c.data[3]); }), DuvFault::kStream},
      {"stream cut", with([](Chunk& c) { c.data.pop_back(); }), DuvFault::kStream},
      {"no stream", with([](Chunk& c) { c.data.clear(); }), DuvFault::kStream},
      {"bytes after the stream", with([](Chunk& c) { c.data += "tail"; }), DuvFault::kAfterStream},
      {"zip bomb", with([&](Chunk& c) { c.data = Compress(Unit("bomb", zeros)); c.stored_length = 100; }),
       DuvFault::kInflatesPast},
      {"stored length too long", with([](Chunk& c) { c.stored_length += 1; }), DuvFault::kLength},
      {"no closing NUL", Wrap(Of("a.dde\0text"s).Bytes()), DuvFault::kLayout},
      {"no name end", Wrap(Of("a.dde"s).Bytes()), DuvFault::kLayout},
      {"name too long", Wrap(Of(Unit(std::string(2000, 'n'), "")).Bytes()), DuvFault::kLayout},
  };
  for (const Case& c : cases) {
    const Result r = ReadAll(c.bytes);
    EXPECT_EQ(c.fault, r.fault) << c.what;
  }
}

}  // namespace
}  // namespace scribal
