/*
 * Tests the command-line helpers and the WAV writer. WavNameFor must replace only the last
 * extension of the final path component, treating code page 932 lead bytes as part of a character.
 * ParseArchiveArg must split at the first comma and read digit runs until something else appears.
 * WavFile must produce a fixed RIFF layout and leave an earlier file untouched when it is not
 * closed.
 */
#include "voxsplit_app.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "wav_file.h"

namespace voxsplit {
namespace {

TEST(VoxsplitArgs, OutputNameGetsWavExtension) {
  const std::pair<std::string, std::string> cases[] = {
      {"out.txt", "out.wav"},
      {"out", "out.wav"},
      {"out.", "out.wav"},
      {"a.b.c", "a.b.wav"},
      {"dir.d/out", "dir.d/out.wav"},
      {"dir.d\\out", "dir.d\\out.wav"},
      {"dir/out.WAV", "dir/out.wav"},
      // "ソ" is 0x83 0x5C: its second byte is no folder separator.
      {"a.b\x83\x5C", "a.wav"},
      {"\x83\x5C.txt", "\x83\x5C.wav"},
  };
  for (const auto& [in, want] : cases) EXPECT_EQ(WavNameFor(in), want) << in;
}

// Parsing stops at the first non-digit after a comma: "1,,2" keeps only 1, "3x" keeps 3, and
// "a,b.koe,1" stops at 'b' with no indexes.
TEST(VoxsplitArgs, ArchiveAndIndexList) {
  struct Case {
    std::string arg;
    std::string archive;
    bool all;
    std::vector<uint64_t> indexes;
  } cases[] = {
      {"a.koe", "a.koe", true, {}},
      {"a.koe,2,0", "a.koe", false, {2, 0}},
      {"a.koe,", "a.koe", false, {}},
      {"a.koe,1,,2", "a.koe", false, {1}},
      {"a.koe,3x,4", "a.koe", false, {3}},
      {"a.koe,007,12,", "a.koe", false, {7, 12}},
      {"a,b.koe,1", "a", false, {}},
      {"a.koe,99999999999999999999999", "a.koe", false, {std::numeric_limits<uint64_t>::max()}},
  };
  for (const Case& c : cases) {
    const ArchiveArg got = ParseArchiveArg(c.arg);
    EXPECT_EQ(got.archive, c.archive) << c.arg;
    EXPECT_EQ(got.all, c.all) << c.arg;
    EXPECT_EQ(got.indexes, c.indexes) << c.arg;
  }
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The same bytes from the platform's writer on every system.
TEST(VoxsplitWav, RiffLayout) {
  const std::string path = "voxsplit_app_test.wav";
  {
    WavFile wav;
    ASSERT_TRUE(wav.Create(path));
    const uint8_t a[] = {1, 2, 3, 4};
    const uint8_t b[] = {5, 6, 7, 8, 9, 10, 11, 12};
    ASSERT_TRUE(wav.Write(a, sizeof a));
    ASSERT_TRUE(wav.Write(b, sizeof b));
    EXPECT_TRUE(wav.Close());
  }
  // 58 bytes: RIFF size 50, an 18-byte fmt chunk (PCM, mono, 44100 Hz, 16-bit), then a data chunk
  // of the 12 written bytes.
  const std::string want(
      "RIFF\x32\0\0\0WAVEfmt \x12\0\0\0"
      "\x01\0\x01\0\x44\xAC\0\0\x88\x58\x01\0\x02\0\x10\0\0\0"
      "data\x0C\0\0\0\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C",
      58);
  EXPECT_EQ(ReadAll(path), want);

  // Not closed: the older file stays as it was.
  {
    WavFile dropped;
    ASSERT_TRUE(dropped.Create(path));
    const uint8_t a[] = {9, 9};
    ASSERT_TRUE(dropped.Write(a, sizeof a));
  }
  EXPECT_EQ(ReadAll(path), want);
  {
    WavFile empty;
    ASSERT_TRUE(empty.Create(path));
    EXPECT_TRUE(empty.Close());
  }
  // With no data, the RIFF size becomes 38 and the data chunk size 0.
  EXPECT_EQ(ReadAll(path), want.substr(0, 4) + std::string("\x26\0\0\0", 4) + want.substr(8, 34) +
                               std::string("\0\0\0\0", 4));
  std::remove(path.c_str());

  // Create fails in a missing folder, and later writes fail too.
  WavFile missing;
  EXPECT_FALSE(missing.Create("no-such-folder/x.wav"));
  const uint8_t byte = 0;
  EXPECT_FALSE(missing.Write(&byte, 1));
}

}  // namespace
}  // namespace voxsplit
