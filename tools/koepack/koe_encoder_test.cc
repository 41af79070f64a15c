/*
 * Tests the KOE encoder against the decoder. NearestLevel is checked against its neighbours across
 * the 16-bit range, single blocks of several signals are encoded under every coding and decoded
 * back, and a small archive is built with each clip read out again. Decoded output is read as 4
 * bytes per sample, the first two taken as a little-endian sample, and compared with the table
 * value of the sample's nearest level. A WAV case checks one valid file and two rejections.
 */
#include "koe_encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "koe_decoder.h"
#include "koe_tables.h"
#include "wav_reader.h"

namespace koepack {
namespace {

TEST(KoeEncoder, NearestLevel) {
  const auto& t = voxsplit::SampleTable();
  // Stepping by 3 from -32768 lands exactly on 32767 after 21845 steps.
  for (int v = -32768; v <= 32767; v += 3) {
    const uint8_t l = NearestLevel(static_cast<int16_t>(v));
    // d is the distance to the chosen level's table value; the checks require it to be strictly
    // closer than the level below and no farther than the level above.
    const int d = std::abs(t[l] - v);
    if (l > 0) {
      EXPECT_LT(d, std::abs(t[l - 1u] - v)) << v;  // a tie goes to the lower level
    }
    if (l < 255) {
      EXPECT_LE(d, std::abs(t[l + 1u] - v)) << v;
    }
  }
  EXPECT_EQ(NearestLevel(0), 128);
  EXPECT_EQ(NearestLevel(-32768), 0);
  EXPECT_EQ(NearestLevel(32767), 255);
}

// Encoded blocks decode to the nearest-level samples, whatever the coding.
TEST(KoeEncoder, BlocksDecodeToQuantizedSamples) {
  std::mt19937 rng(11);
  std::vector<std::vector<int16_t>> signals;
  signals.push_back(std::vector<int16_t>(1024, 0));  // silence
  signals.push_back(std::vector<int16_t>(1024, 3));  // quantizes to silence
  std::vector<int16_t> noise(1024), tone(1024), ramp(1024);
  for (std::size_t i = 0; i < 1024; ++i) {
    noise[i] = static_cast<int16_t>(rng());
    tone[i] = static_cast<int16_t>(3000 * std::sin(static_cast<double>(i) * 0.05));
    ramp[i] = static_cast<int16_t>(static_cast<int>(i) * 64 - 32768);
  }
  signals.push_back(noise);
  signals.push_back(tone);
  signals.push_back(ramp);
  for (std::size_t s = 0; s < signals.size(); ++s) {
    for (Coding coding : {Coding::kBest, Coding::kLevel, Coding::kDelta}) {
      const std::vector<uint8_t> block = EncodeBlock(signals[s].data(), coding);
      // Only the all-zero signal is asserted empty, under every coding.
      if (s < 1) {
        EXPECT_TRUE(block.empty()) << s;
      }
      if (coding == Coding::kLevel && s >= 1) {
        EXPECT_EQ(block.size(), 1024u);
      }
      if (coding == Coding::kDelta) {
        // A delta block is never 1024 bytes long, since that length marks a level block.
        EXPECT_NE(block.size(), 1024u);
      }
      if (coding == Coding::kBest) {
        EXPECT_LE(block.size(), 1024u);
      }
      std::vector<uint8_t> out(voxsplit::kBlockBytes);
      // Every block, whether empty, level or delta, must decode as a full block of 1024 samples.
      EXPECT_EQ(voxsplit::DecodeBlock(block.data(), block.size(), out.data()), voxsplit::BlockEnd::kFull);
      for (std::size_t i = 0; i < 1024; ++i) {
        const int16_t got = static_cast<int16_t>(out[4 * i] | out[4 * i + 1] << 8);
        ASSERT_EQ(got, voxsplit::SampleTable()[NearestLevel(signals[s][i])]) << s << " at " << i;
      }
    }
  }
  // A quiet tone moves by small steps: delta codes beat levels.
  EXPECT_LT(EncodeBlock(tone.data(), Coding::kBest).size(), 1024u);
  // Random noise needs large steps, so its delta form is not shorter and kBest keeps the 1024-byte
  // level block.
  EXPECT_EQ(EncodeBlock(noise.data(), Coding::kBest).size(), 1024u);
}

TEST(KoeEncoder, ArchiveRoundTrip) {
  // Clips of 0, 2500 and 2 samples cover an empty clip, a clip with a partial third block, and a
  // clip shorter than one block.
  std::vector<std::vector<int16_t>> clips = {{}, std::vector<int16_t>(2500), {}};
  for (std::size_t i = 0; i < clips[1].size(); ++i)
    clips[1][i] = static_cast<int16_t>((i * 37) % 2000 - 1000);
  clips[2] = {1000, -1000};
  std::string archive, error;
  ASSERT_TRUE(EncodeArchive(clips, 22050, Coding::kBest, archive, error));
  voxsplit::MemorySource src(archive.data(), archive.size());
  voxsplit::ClipDecoder d;
  for (std::size_t c = 0; c < clips.size(); ++c) {
    ASSERT_EQ(d.Decode(src, c), voxsplit::ClipStatus::kOk);
    // Decoded length is rounded up to whole blocks: 2500 samples give 3072, 2 give 1024, and 0
    // give 0.
    ASSERT_EQ(d.samples(), (clips[c].size() + 1023) / 1024 * 1024);
    for (std::size_t i = 0; i < d.samples(); ++i) {
      // Padding past a clip's end must decode to 0.
      const int16_t want = i < clips[c].size() ? voxsplit::SampleTable()[NearestLevel(clips[c][i])] : 0;
      ASSERT_EQ(static_cast<int16_t>(d.data()[4 * i] | d.data()[4 * i + 1] << 8), want) << c << " at " << i;
    }
  }
  EXPECT_EQ(d.Decode(src, 3), voxsplit::ClipStatus::kNoClip);

  // 65536 × 1024 samples need 65536 blocks, one more than a 16-bit block count allows.
  std::vector<std::vector<int16_t>> too_long = {std::vector<int16_t>(65536u * 1024u)};
  EXPECT_FALSE(EncodeArchive(too_long, 0, Coding::kBest, archive, error));
}

TEST(KoeEncoder, WavReader) {
  std::string wav(
      "RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xAC\0\0\x02\0\x10\0"
      "LIST\x03\0\0\0abc\0data\xFF\xFF\xFF\x7F\x01\x00\xFF\xFF",
      60);
  WavSamples got;
  std::string error;
  // The image holds a LIST chunk between fmt and data, which the parser must skip.
  ASSERT_TRUE(ParseWav(wav, got, error)) << error;
  EXPECT_EQ(got.sample_rate, 22050u);
  EXPECT_EQ(got.samples, (std::vector<int16_t>{1, -1}));
  wav[22] = 2;  // stereo
  EXPECT_FALSE(ParseWav(wav, got, error));
  // Four bytes are too short to hold the RIFF header.
  EXPECT_FALSE(ParseWav("RIFF", got, error));
}

}  // namespace
}  // namespace koepack
