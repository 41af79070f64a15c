/*
 * Tests the package writer and the stored-name rules by building the expected bytes and reading
 * the written ones back. InOrder builds a reference package by calling UnitChunk on each unit in
 * turn and wrapping the chunks with PackageHeader and EndChunk. The PackageWriter tests compare
 * output made on 1, 2 or 4 threads against that reference, byte for byte. MemoryOutput is an
 * Output kept in memory. Its write position goes back to zero on Rewind, so the header that Finish
 * writes again lands over the first bytes. It can also refuse writes past a byte limit, which
 * drives the error-301 path.
 */
#include "package.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "errors.h"
#include "md5.h"
#include "path.h"

namespace scribal {
namespace {

// Reads four bytes at `at` as a little-endian number: the loop starts at the highest byte and
// shifts each lower one in, so bytes 01 02 03 04 give 0x04030201.
std::uint32_t U32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<std::size_t>(i)]);
  return v;
}

// Lets the cases be written with "/" and still use the platform's own separator.
std::string N(std::string p) {
  for (char& c : p) {
    if (c == '/') c = NativeSeparator();
  }
  return p;
}

// A compiled unit is its name, a NUL, its text and a closing NUL; the cases below build every unit
// in this form.
CompiledUnit Unit(const std::string& name, const std::string& text) { return name + '\0' + text + '\0'; }

// A text of `length` bytes drawn from `letters` by the tests' generator.
std::string RandomText(std::size_t length, std::string_view letters, std::uint32_t* seed) {
  // One linear congruential step per byte. The seed is shared through the pointer, so successive
  // texts continue one sequence, and the bits from 16 up choose the letter.
  std::string text(length, '\0');
  for (char& c : text) {
    *seed = *seed * 1103515245 + 12345;
    c = letters[(*seed >> 16) % letters.size()];
  }
  return text;
}

// Units p/u0.dde, p/u1.dde, ... of these texts, and the package that their chunks
// built one after another make.
struct InOrder {
  std::vector<CompiledUnit> units;
  std::string package;
  explicit InOrder(const std::vector<std::string>& texts) {
    std::string chunks;
    for (std::uint32_t i = 0; i < texts.size(); ++i) {
      // The writer gets names under p/ while the reference chunks use the names already shortened.
      // This holds only if the base folder comes out as p and each stored name drops it.
      units.push_back(Unit(N("p/u" + std::to_string(i) + ".dde"), texts[i]));
      // Each reference chunk carries its position as the index, matching the order in which the
      // writer receives the units.
      chunks += UnitChunk(Unit("u" + std::to_string(i) + ".dde", texts[i]), i);
    }
    package = PackageHeader(kHeaderSize + chunks.size() + kEndChunkSize) + chunks + EndChunk();
  }
};

// Keeps every write in `bytes` at the current position. A write that would end past `fail_after_`
// fails whole and stores nothing; the default SIZE_MAX never fails.
class MemoryOutput : public Output {
 public:
  explicit MemoryOutput(std::size_t fail_after = SIZE_MAX) : fail_after_(fail_after) {}
  bool Write(const void* data, std::size_t size) override {
    if (pos_ + size > fail_after_) return false;
    const char* p = static_cast<const char*>(data);
    // After a Rewind, writes overwrite in place, and the string grows only when a write runs past
    // its end.
    if (bytes.size() < pos_ + size) bytes.resize(pos_ + size);
    bytes.replace(pos_, size, p, size);
    pos_ += size;
    return true;
  }
  bool Rewind() override {
    pos_ = 0;
    return true;
  }
  // A fixed error code that the 301 test expects to find passed through as the exception's
  // Error().
  unsigned long error() const override { return 28; }
  std::string bytes;

 private:
  std::size_t fail_after_;
  std::size_t pos_ = 0;
};

TEST(Package, LayoutOfHeaderChunksAndEnd) {
  const std::vector<CompiledUnit> units = {Unit(N("p/a.dde"), "int x;\r\n"), Unit(N("p/sub/b.dde"), "")};
  MemoryOutput out;
  testing::internal::CaptureStderr();
  WritePackage(units, out, "rue.duv");
  // Names are printed relative to the base folder p, with "\" as the separator, in unit order.
  EXPECT_EQ("Write : a.dde\nWrite : sub\\b.dde\n", testing::internal::GetCapturedStderr());

  const std::string& f = out.bytes;
  ASSERT_GE(f.size(), 36u + 44 + 44 + 12);
  // The first 32 bytes are a fixed signature padded with NULs, and the next four hold a length.
  EXPECT_EQ(std::string("Uniform Corl File Format 1.00\0\0\0", 32), f.substr(0, 32));
  // The header's length field counts everything after the 36-byte header.
  EXPECT_EQ(f.size() - 36, U32(f, 32));
  // Chunk head layout: an 8-byte tag, then at +8 a length covering the 32 unit-field bytes plus
  // the n compressed bytes, at +12 n, at +16 zero, at +20 the MD5 of the compressed bytes, at +36
  // the uncompressed length, at +40 the index, and the data from +44.
  std::size_t at = 36;
  // Stored lengths: "a.dde" (5) + NUL + "int x;\r\n" (8) + NUL = 15 bytes, and "sub\b.dde" (9) +
  // two NULs = 11 bytes.
  const std::string stored[] = {std::string("a.dde\0int x;\r\n\0", 15), std::string("sub\\b.dde\0\0", 11)};
  for (std::uint32_t i = 0; i < 2; ++i) {
    EXPECT_EQ("DDEB\xBB\xBB\xBA\xBD", f.substr(at, 8));
    const std::uint32_t n = U32(f, at + 12);
    EXPECT_EQ(32 + n, U32(f, at + 8));
    EXPECT_EQ(0u, U32(f, at + 16));
    const std::string data = f.substr(at + 44, n);
    const kit::Md5::Digest d = kit::Md5::Of(data);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(d.data()), 16), f.substr(at + 20, 16));
    EXPECT_EQ(stored[i].size(), U32(f, at + 36));
    EXPECT_EQ(i, U32(f, at + 40));
    // The buffer has exactly the expected stored length, so a stream that inflates to more bytes
    // makes uncompress fail instead of Z_OK.
    std::string plain(stored[i].size(), '\0');
    uLongf plain_size = plain.size();
    ASSERT_EQ(Z_OK, uncompress(reinterpret_cast<Bytef*>(plain.data()), &plain_size,
                               reinterpret_cast<const Bytef*>(data.data()), data.size()));
    EXPECT_EQ(stored[i], plain.substr(0, plain_size));
    // The next chunk starts after the 44-byte head and the n compressed bytes.
    at += 44 + n;
  }
  // The end chunk is 12 fixed bytes and must be the last thing in the file.
  EXPECT_EQ(std::string("END\0\xBA\xB1\xBB\xFF\0\0\0\0", 12), f.substr(at));
}

TEST(Package, StoredNamesRelativeToTheBaseFolder) {
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> stored;
  } cases[] = {
      {{N("/x/a.dde")}, {"a.dde"}},
      {{"a.dde"}, {"a.dde"}},
      {{"a.dde", N("sub/b.dde")}, {"a.dde", "sub\\b.dde"}},
      {{N("p/q/a.dde"), N("p/q/sub/b.dde"), N("p/q/a.dde")}, {"a.dde", "sub\\b.dde", "a.dde"}},
      // Outside the base folder: stored whole; a longer sibling name is not cut.
      {{N("p/q/a.dde"), N("p/b.dde"), N("p/qq/c.dde"), "x"}, {"a.dde", "p\\b.dde", "p\\qq\\c.dde", "x"}},
  };
  // The base comes from the whole list. In the last case it is p/q: p/b.dde lies outside it and
  // keeps its full path, and p/qq/c.dde begins with the text "p/q" but lies in another folder, so
  // it is not shortened either.
  for (const Case& c : cases) {
    std::vector<CompiledUnit> units;
    for (const std::string& n : c.names) units.push_back(Unit(n, "t"));
    const std::string base = BaseDirectory(units);
    for (std::size_t i = 0; i < units.size(); ++i) {
      EXPECT_EQ(Unit(c.stored[i], "t"), StoredUnit(units[i], base)) << c.names[i];
    }
  }
}

TEST(Package, FailedWriteRaises301) {
  const std::vector<CompiledUnit> units = {Unit("a.dde", "x")};
  // The limits fall before the header (0), inside the first chunk's 44-byte head (40) and past
  // that head (90), so each write stage has to raise the error.
  for (std::size_t limit : {std::size_t{0}, std::size_t{40}, std::size_t{90}}) {
    MemoryOutput out(limit);
    testing::internal::CaptureStderr();
    try {
      WritePackage(units, out, "o.duv");
      ADD_FAILURE() << "no error at " << limit;
    } catch (const TVask::TFileErrorNumber& e) {
      // The exception carries 301, the Output's own error() value (28) and the output path as
      // given.
      EXPECT_EQ(301, e.Value());
      EXPECT_EQ(28u, e.Error());
      EXPECT_EQ("o.duv", e.File());
    }
    testing::internal::GetCapturedStderr();
  }
}

TEST(Package, SingleUnitSizeAndEmptyCompression) {
  // A one-unit chunk with index 7: its size is the 44 head bytes plus the compressed length read
  // back from +12.
  const std::string chunk = UnitChunk(std::string("a\0\0", 3), 7);
  const std::uint32_t n = U32(chunk, 12);
  EXPECT_EQ(44 + n, chunk.size());
  EXPECT_EQ(7u, U32(chunk, 40));
  // A file size below the header size gives 0 rather than wrapping, and 100 gives 100 − 36 = 64.
  EXPECT_EQ(0u, U32(PackageHeader(35), 32));
  EXPECT_EQ(64u, U32(PackageHeader(100), 32));
}

// Many units of mixed sizes on 1, 2 and 4 threads: the same bytes as the chunks
// built one after another, and each unit written once the window is full.
TEST(PackageWriter, SameBytesAsInOrderAndWrittenAsItGoes) {
  std::vector<std::string> texts;
  std::uint32_t seed = 1;
  // 60 texts. Every seventh (i % 7 == 0) may run up to 200000 bytes and the rest stay under 3000,
  // so large and small units are mixed in the window.
  for (std::uint32_t i = 0; i < 60; ++i) {
    seed = seed * 1103515245 + 12345;
    texts.push_back(RandomText((seed >> 8) % (i % 7 == 0 ? 200000 : 3000), "int x;\r\n\x82\xa0", &seed));
  }
  const InOrder in_order(texts);
  const std::vector<CompiledUnit>& units = in_order.units;
  const std::string& expected = in_order.package;
  for (unsigned threads : {1u, 2u, 4u}) {
    MemoryOutput out;
    testing::internal::CaptureStderr();
    PackageWriter writer(out, "o.duv", threads);
    for (std::size_t i = 0; i < units.size(); ++i) {
      writer.Add(units[i], i + 1 == units.size());
      // Held at most two units per thread; everything before them is written.
      std::size_t written = 0;
      // Counts the chunks whose head has reached the output by walking the length fields: each
      // chunk spans 12 head bytes plus the length stored at +8.
      for (std::size_t at = kHeaderSize; at + kUnitHeadSize <= out.bytes.size(); at += 12 + U32(out.bytes, at + 8)) {
        ++written;
      }
      // After unit i is added, at least i + 1 − 2·threads chunks must be out, so at most two units
      // per thread are held back.
      ASSERT_GE(written + 2 * threads, i + 1) << threads << " threads, unit " << i;
    }
    writer.Finish();
    testing::internal::GetCapturedStderr();
    // The bytes are compared with == inside EXPECT_TRUE, so a mismatch reports only the thread
    // count and not the package contents.
    EXPECT_TRUE(out.bytes == expected) << threads << " threads";
  }
}

// Units past the stream length are compressed as their text comes: the same
// bytes as whole units, whether added whole or in pieces of any length.
TEST(PackageWriter, LongUnitsInPiecesGiveTheSameBytes) {
  std::vector<std::string> texts;
  std::uint32_t seed = 7;
  // The lengths straddle kStreamFrom (just above, just below, more than double), with a small unit
  // and an empty unit between them, so both the streamed and the held path are checked.
  for (const std::size_t length : {PackageWriter::kStreamFrom + 5, std::size_t{100}, PackageWriter::kStreamFrom - 2,
                                   2 * PackageWriter::kStreamFrom + 3, std::size_t{0}}) {
    texts.push_back(RandomText(length, "int x = 1;\r\n\x82\xa0\"z", &seed));
  }
  const InOrder in_order(texts);
  const std::vector<CompiledUnit>& units = in_order.units;
  const std::string& expected = in_order.package;
  // A piece length of 0 means whole units through Add. The other lengths split the text through
  // Begin/Text/End, and neither one lines up with kStreamFrom.
  for (const std::size_t piece : {std::size_t{0}, std::size_t{1} << 20, std::size_t{777777}}) {
    MemoryOutput out;
    testing::internal::CaptureStderr();
    PackageWriter writer(out, "o.duv", 2);
    for (std::size_t i = 0; i < units.size(); ++i) {
      const bool last = i + 1 == units.size();
      if (piece == 0) {
        writer.Add(units[i], last);
        continue;
      }
      const std::string_view unit = units[i];
      const std::size_t nul = unit.find('\0');
      // The name is everything before the first NUL. Text then gets the rest, including the
      // closing NUL, so the empty unit still gets one piece of a single NUL.
      writer.Begin(std::string(unit.substr(0, nul)));
      for (std::size_t at = nul + 1; at < unit.size(); at += piece) writer.Text(unit.substr(at, piece));
      writer.End(last);
    }
    writer.Finish();
    // The "Write :" lines come out in unit order no matter how the text was split.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Write : u0.dde\nWrite : u1.dde\nWrite : u2.dde\nWrite : u3.dde\nWrite : u4.dde\n");
    EXPECT_TRUE(out.bytes == expected) << "pieces of " << piece;
  }
}

// A write failing anywhere in a long package ends in message 301, not a hang.
TEST(PackageWriter, FailedWriteAmongManyUnits) {
  std::vector<CompiledUnit> units;
  // 40 units of 5000 bytes each, all named u.dde. Each limit then cuts the output while later
  // units are still being compressed.
  for (int i = 0; i < 40; ++i) units.push_back(Unit("u.dde", std::string(5000, static_cast<char>('a' + i % 26))));
  for (std::size_t limit : {std::size_t{0}, std::size_t{100}, std::size_t{1000}, std::size_t{2000}}) {
    MemoryOutput out(limit);
    testing::internal::CaptureStderr();
    EXPECT_THROW(WritePackage(units, out, "o.duv"), TVask::TFileErrorNumber) << limit;
    testing::internal::GetCapturedStderr();
  }
}

}  // namespace
}  // namespace scribal
