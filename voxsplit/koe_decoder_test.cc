/*
 * Tests the KOE tables, the three block codings and clip decoding. ArchiveBuilder writes archives
 * by hand: a header with the clip count and rate, a clip table, then for each clip its size list
 * followed by its block data. Those bytes are then damaged, cut or randomized to check that
 * ClipDecoder reports kDamaged or kNoClip and leaves no output.
 */
#include "koe_decoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "koe_tables.h"

namespace voxsplit {
namespace {

// Decoded samples of one block (every sample is stored twice; both copies checked).
std::vector<int16_t> Samples(const uint8_t* out, std::size_t count) {
  // Returns the first copy of each sample after checking that the second copy matches it.
  std::vector<int16_t> s;
  for (std::size_t i = 0; i < count; ++i) {
    int16_t a, b;
    std::memcpy(&a, out + 4 * i, 2);
    std::memcpy(&b, out + 4 * i + 2, 2);
    EXPECT_EQ(a, b) << "sample " << i;
    s.push_back(a);
  }
  return s;
}

struct Block {
  std::vector<uint8_t> bytes;
  BlockEnd end = BlockEnd::kFull;
  std::vector<int16_t> samples;
};

Block Decode(std::vector<uint8_t> bytes) {
  Block b;
  b.bytes = std::move(bytes);
  // Prefilled with 0xEE so that any byte DecodeBlock leaves unwritten shows up as a wrong sample.
  std::vector<uint8_t> out(kBlockBytes, 0xEE);
  b.end = DecodeBlock(b.bytes.data(), b.bytes.size(), out.data());
  b.samples = Samples(out.data(), kBlockSamples);
  return b;
}

TEST(KoeTables, SampleAndDeltaValues) {
  const auto& s = SampleTable();
  const std::pair<int, int> samples[] = {{0, -32768}, {1, -32257}, {2, -31751}, {127, -1}, {128, 0},
                                         {129, 1},    {130, 7},     {254, 31751}, {255, 32767}};
  for (auto [level, value] : samples) EXPECT_EQ(s[static_cast<std::size_t>(level)], value) << level;
  // Levels map to strictly increasing samples, so no two levels share a value.
  for (std::size_t i = 1; i < 256; ++i) EXPECT_LT(s[i - 1], s[i]) << i;
  const auto& d = DeltaTable();
  const std::pair<int, int> steps[] = {{0, 0}, {1, -1}, {2, 1}, {3, -2}, {18, 9}, {254, 127}, {255, -128}};
  for (auto [code, step] : steps) EXPECT_EQ(d[static_cast<std::size_t>(code)], step) << code;
}

TEST(KoeBlock, SilenceAndLevels) {
  const Block silence = Decode({});
  EXPECT_EQ(silence.end, BlockEnd::kFull);
  EXPECT_EQ(silence.samples, std::vector<int16_t>(kBlockSamples, 0));

  std::vector<uint8_t> levels(kBlockSamples);
  // Multiples of 7 wrap through many levels; the first three are then set to the middle and the
  // two ends.
  for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = static_cast<uint8_t>(i * 7);
  levels[0] = 128;
  levels[1] = 0;
  levels[2] = 255;
  const Block b = Decode(levels);
  EXPECT_EQ(b.samples[0], 0);
  EXPECT_EQ(b.samples[1], -32768);
  EXPECT_EQ(b.samples[2], 32767);
  for (std::size_t i = 0; i < kBlockSamples; ++i) EXPECT_EQ(b.samples[i], SampleTable()[levels[i]]) << i;

  // The exact bytes of the output: each sample twice, little-endian.
  std::vector<uint8_t> out(kBlockBytes);
  DecodeBlock(levels.data(), levels.size(), out.data());
  // Levels 128, 0 and 255 give samples 0, -32768 and 32767, which appear little-endian as 00 00,
  // 00 80 and FF 7F, each twice.
  const uint8_t head[] = {0, 0, 0, 0, 0x00, 0x80, 0x00, 0x80, 0xFF, 0x7F, 0xFF, 0x7F};
  EXPECT_EQ(std::memcmp(out.data(), head, sizeof head), 0);
}

TEST(KoeBlock, DeltaCodes) {
  // 0x21: level 0 - (-1) = 1, then 1 - 1 = 0; the codes run out, the rest is silence.
  const Block b21 = Decode({0x21});
  EXPECT_EQ(b21.end, BlockEnd::kCodesRanOut);
  std::vector<int16_t> want(kBlockSamples, 0);
  want[0] = -32257;
  want[1] = -32768;
  EXPECT_EQ(b21.samples, want);

  // Escape 15,0,8 (index 0x80, step 64: level 192), then escape 15,2,1 (index 0x12, step 9).
  const Block esc = Decode({0x0F, 0xF8, 0x12});
  EXPECT_EQ(esc.end, BlockEnd::kCodesRanOut);
  EXPECT_EQ(esc.samples[0], SampleTable()[192]);
  EXPECT_EQ(esc.samples[1], SampleTable()[183]);
  EXPECT_EQ(esc.samples[2], 0);

  // An escape without both of its codes ends the block.
  const Block cut = Decode({0x21, 0xF2});
  // Codes 1, 2, 2, 15 give levels 1, 0 and 255; the trailing 15 lacks its two codes, so only 3
  // samples are decoded.
  EXPECT_EQ(cut.end, BlockEnd::kCodesRanOut);
  EXPECT_EQ(cut.samples[2], SampleTable()[255]);  // code 2 wraps: 0 - 1 = 255
  EXPECT_EQ(cut.samples[3], 0);

  // 512 bytes of code 0 give 1024 samples at level 0; bytes past the 1024th sample are unread.
  const Block full = Decode(std::vector<uint8_t>(600, 0x00));
  EXPECT_EQ(full.end, BlockEnd::kFull);
  EXPECT_EQ(full.samples, std::vector<int16_t>(kBlockSamples, -32768));
}

// Builds archives by hand: clips of raw blocks, with optional damage afterwards.
struct ArchiveBuilder {
  // Blocks of bytes, grouped per clip.
  std::vector<std::vector<std::vector<uint8_t>>> clips;
  // Written at header offset 24; the decoder never reads it.
  uint32_t rate = 22050;

  // Writes the low n bytes of v little-endian at position at, which must already exist in s.
  static void Put(std::string& s, std::size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
  }
  std::string Build() const {
    // Header and table start zeroed; clip data is appended after them.
    std::string s(kHeaderSize + kClipEntrySize * clips.size(), '\0');
    Put(s, 16, static_cast<uint32_t>(clips.size()), 4);
    Put(s, 24, rate, 4);
    for (std::size_t c = 0; c < clips.size(); ++c) {
      Put(s, kHeaderSize + 8 * c + 2, static_cast<uint32_t>(clips[c].size()), 2);
      // Each clip's offset is the string length before its size list is appended, so clips follow
      // each other in order.
      Put(s, kHeaderSize + 8 * c + 4, static_cast<uint32_t>(s.size()), 4);
      const std::size_t sizes = s.size();
      s.append(clips[c].size() * 2, '\0');
      for (std::size_t b = 0; b < clips[c].size(); ++b) {
        Put(s, sizes + 2 * b, static_cast<uint32_t>(clips[c][b].size()), 2);
        s.append(clips[c][b].begin(), clips[c][b].end());
      }
    }
    return s;
  }
};

// A fresh MemorySource is made for each call while the decoder is reused, as the program does.
ClipStatus DecodeFrom(ClipDecoder& d, const std::string& bytes, uint64_t index) {
  MemorySource src(bytes.data(), bytes.size());
  return d.Decode(src, index);
}

ArchiveBuilder ThreeClips() {
  ArchiveBuilder a;
  std::vector<uint8_t> levels(1024, 255);
  // Clip 0 holds an empty block (silence) and a raw block of level 255.
  a.clips = {{{}, levels}, {{0x21}}, {}};  // two blocks; one delta block; no blocks
  return a;
}

TEST(KoeClip, DecodesEachClipAndStopsPastTheLast) {
  const std::string bytes = ThreeClips().Build();
  ClipDecoder d;
  ASSERT_EQ(DecodeFrom(d, bytes, 0), ClipStatus::kOk);
  ASSERT_EQ(d.samples(), 2048u);
  std::vector<int16_t> want(1024, 0);
  // 1024 silent samples, then 1024 samples at 32767.
  want.resize(2048, 32767);
  EXPECT_EQ(Samples(d.data(), d.samples()), want);

  ASSERT_EQ(DecodeFrom(d, bytes, 1), ClipStatus::kOk);
  ASSERT_EQ(d.bytes(), kBlockBytes);
  EXPECT_EQ(Samples(d.data(), 2), (std::vector<int16_t>{-32257, -32768}));

  ASSERT_EQ(DecodeFrom(d, bytes, 2), ClipStatus::kOk);
  EXPECT_EQ(d.samples(), 0u);
  EXPECT_EQ(DecodeFrom(d, bytes, 3), ClipStatus::kNoClip);
  // An index beyond any 32-bit count is compared as 64 bits, giving kNoClip.
  EXPECT_EQ(DecodeFrom(d, bytes, 1ull << 40), ClipStatus::kNoClip);
}

// A clip decoded a run of blocks at a time gives the bytes of the whole clip,
// for runs of any length; a run never holds more than its blocks.
TEST(KoeClip, RunsOfBlocksMakeTheWholeClip) {
  ArchiveBuilder a;
  // Fixed seeds make the random blocks the same on every run.
  std::mt19937 random(5);
  std::vector<std::vector<uint8_t>> blocks;
  for (int b = 0; b < 9; ++b) {
    // Sizes stay below 700, so every non-empty block uses delta codes.
    std::vector<uint8_t> block(random() % 700);
    for (uint8_t& byte : block) byte = static_cast<uint8_t>(random());
    blocks.push_back(block);
  }
  a.clips = {blocks, {}, {{}, {0x21}, {}}};
  const std::string bytes = a.Build();
  for (uint64_t clip = 0; clip < a.clips.size(); ++clip) {
    ClipDecoder whole;
    ASSERT_EQ(DecodeFrom(whole, bytes, clip), ClipStatus::kOk);
    const std::string want(reinterpret_cast<const char*>(whole.data()), whole.bytes());
    // A run of 64 exceeds the 9 blocks, so the whole clip comes in one run.
    for (const std::size_t run : {std::size_t{1}, std::size_t{2}, std::size_t{4}, std::size_t{64}}) {
      MemorySource src(bytes.data(), bytes.size());
      ClipDecoder d;
      ASSERT_EQ(d.Start(src, clip), ClipStatus::kOk);
      EXPECT_EQ(d.clip_bytes(), want.size());
      std::string got;
      while (d.Next(run)) {
        EXPECT_LE(d.bytes(), run * kBlockBytes);
        got.append(reinterpret_cast<const char*>(d.data()), d.bytes());
      }
      EXPECT_TRUE(got == want) << "clip " << clip << ", runs of " << run;
    }
  }
}

TEST(KoeClip, EveryCutOfTheArchiveIsDamagedNotRead) {
  // The last clip's data ends at the end of the file: any shorter file cuts something.
  ArchiveBuilder a = ThreeClips();
  // Clip 3 is the last clip and its data ends the file, so any shorter file cuts its header,
  // table, sizes or data.
  a.clips.push_back({{}, {0x21, 0x43}, std::vector<uint8_t>(1024, 7)});
  const std::string bytes = a.Build();
  ClipDecoder d;
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    const std::string part = bytes.substr(0, cut);
    EXPECT_EQ(DecodeFrom(d, part, 3), ClipStatus::kDamaged) << "cut at " << cut;
    // Damage must leave no output, even after a successful decode earlier in the loop.
    EXPECT_EQ(d.bytes(), 0u);
  }
  EXPECT_EQ(DecodeFrom(d, bytes, 3), ClipStatus::kOk);
  // Three blocks of 1024 samples each.
  EXPECT_EQ(d.samples(), 3u * 1024);
}

TEST(KoeClip, WildCountsAndOffsets) {
  const std::string good = ThreeClips().Build();
  // Reads clip 1's table offset, which points at its size list; patching there changes clip 1's
  // first block size.
  const std::size_t clip1 = static_cast<uint8_t>(good[kHeaderSize + 12]) | static_cast<uint8_t>(good[kHeaderSize + 13]) << 8;
  struct Case {
    const char* what;
    std::size_t at;
    uint32_t value;
    int width;
    uint64_t index;
  } cases[] = {
      {"clip count past the file", 16, 0xFFFFFFFF, 4, 0},
      {"offset past the file", kHeaderSize + 4, 0xFFFFFFF0, 4, 0},
      {"offset at the end, one block", kHeaderSize + 4, static_cast<uint32_t>(good.size()), 4, 0},
      {"block count past the file", kHeaderSize + 2, 0xFFFF, 2, 0},
      {"block size past the file", clip1, 0xFFFF, 2, 1},
  };
  ClipDecoder d;
  for (const Case& c : cases) {
    std::string bad = good;
    ArchiveBuilder::Put(bad, c.at, c.value, c.width);
    EXPECT_EQ(DecodeFrom(d, bad, c.index), ClipStatus::kDamaged) << c.what;
  }
  // A clip of no blocks at the very end of the file is whole.
  std::string empty_at_end = good;
  // Entry 2 has no blocks, so its offset may equal the file size: zero size bytes still fit.
  ArchiveBuilder::Put(empty_at_end, kHeaderSize + 8 * 2 + 4, static_cast<uint32_t>(good.size()), 4);
  EXPECT_EQ(DecodeFrom(d, empty_at_end, 2), ClipStatus::kOk);
}

TEST(KoeClip, RandomBytesNeverFault) {
  std::mt19937 rng(7);
  ClipDecoder d;
  for (int round = 0; round < 300; ++round) {
    std::string bytes(rng() % 600, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    // Half the rounds get a small clip count, so indexes 0..5 reach the table instead of stopping
    // at kNoClip.
    if (bytes.size() >= 20 && round % 2 == 0) ArchiveBuilder::Put(bytes, 16, rng() % 6, 4);
    for (uint64_t index = 0; index < 6; ++index) {
      const ClipStatus s = DecodeFrom(d, bytes, index);
      if (s == ClipStatus::kOk) {
        // Successful decodes always yield whole blocks.
        EXPECT_EQ(d.bytes() % kBlockBytes, 0u);
      } else {
        EXPECT_EQ(d.bytes(), 0u);
      }
    }
  }
}

}  // namespace
}  // namespace voxsplit
