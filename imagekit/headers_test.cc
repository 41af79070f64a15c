/*
 * Tests the header offset reader and writer on files built byte by byte. Hpg and Gao place the
 * signature and offsets at the layout positions and filler everywhere else. Tables check statuses
 * and values for full, truncated, mismatched and out-of-range headers, along with the messages
 * captured by a recording prompt. The write tests check that a rewrite changes only the four
 * offset bytes and keeps the previous file as ".bak". They also check that a failed rewrite leaves
 * the image and its backup as they were.
 */
#include "headers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "failing_target.h"
#include "test_util.h"

namespace imagekit {
namespace {

using testing::Exists;
using testing::ReadAll;
using testing::TempDir;

// "ファイル入力エラーが発生しました。"
const std::string kReadError =
    "\x83t\x83@\x83" "C\x83\x8B\x93\xFC\x97\xCD\x83G\x83\x89\x81[\x82\xAA\x94\xAD\x90\xB6\x82\xB5\x82\xDC\x82\xB5"
    "\x82\xBD\x81" "B";
// "オーバーフローしました。"
const std::string kOverflow = "\x83I\x81[\x83o\x81[\x83t\x83\x8D\x81[\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81" "B";

// Filler byte i is i * 7 + 1, so each byte differs from its neighbours and a stray write shows up.
// Fields beyond `size` are dropped, which builds truncated headers.
std::string Hpg(int x, int y, size_t size = 60) {
  std::string b(size, '\0');
  for (size_t i = 0; i < size; ++i) b[i] = static_cast<char>(i * 7 + 1);
  const int v[6][2] = {{0, 'H'}, {1, 'P'}, {38, x & 0xFF}, {39, x >> 8}, {42, y & 0xFF}, {43, y >> 8}};
  for (const auto& p : v)
    if (static_cast<size_t>(p[0]) < size) b[p[0]] = static_cast<char>(p[1]);
  return b;
}

// Unlike Hpg, the size is fixed at 80 bytes, enough to hold every GAO field.
std::string Gao(int x, int y) {
  std::string b(80, 'g');
  b.replace(36, 3, "GAO");
  b[56] = static_cast<char>(x & 0xFF);
  b[57] = static_cast<char>(x >> 8);
  b[60] = static_cast<char>(y & 0xFF);
  b[61] = static_cast<char>(y >> 8);
  return b;
}

// Short files are read as far as they go with status 0. "H" matches only the first signature byte.
// "tiny.gao" ends before position 36, so its signature is never compared. The 44-byte HPG read as
// GAO fails the signature, and both of its GAO offsets lie past its end.
TEST(Headers, Read) {
  TempDir dir;
  std::string bad_sig = Hpg(7, 8);
  bad_sig[1] = 'Q';
  // 40 bytes end just after byte 39, so X is whole and Y lies past the end.
  std::string short_hpg = Hpg(0x0234, 0, 40);  // stops after the X high byte
  // At 39 bytes only byte 38 of X is present, so X reads as 0x34.
  std::string cut_x = Hpg(0x0234, 0, 39);      // only the X low byte
  std::string gao_bad = Gao(1, 2);
  gao_bad[38] = 'X';
  struct {
    const char* name;
    std::string bytes;
    bool gao;
    int status;
    int x, y;
  } cases[] = {
      {"a.hpg", Hpg(300, 5), false, 0, 300, 5},
      {"max.hpg", Hpg(32767, 0), false, 0, 32767, 0},
      {"sig.hpg", bad_sig, false, kNotThisType, 7, 8},
      {"one.hpg", "H", false, 0, 0, 0},
      {"empty.hpg", "", false, 0, 0, 0},
      {"short.hpg", short_hpg, false, 0, 0x0234, 0},
      {"cut.hpg", cut_x, false, 0, 0x34, 0},
      {"a.gao", Gao(640, 480), true, 0, 640, 480},
      {"sig.gao", gao_bad, true, kNotThisType, 1, 2},
      {"hpg-as.gao", Hpg(1, 1, 44), true, kNotThisType, 0, 0},
      {"tiny.gao", "GAO", true, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir.Write(c.name, c.bytes);
    kit::RecordingPrompt prompt;
    // x and y start at -1 so the test can see that the reader sets them, to 0 wherever nothing was
    // read.
    int16_t x = -1, y = -1;
    int status = c.gao ? ReadGaoOffset(path, &x, &y, prompt) : ReadHpgOffset(path, &x, &y, prompt);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    // No case here is an error, so no message may be shown.
    EXPECT_TRUE(prompt.shown.empty());
  }
}

TEST(Headers, ReadErrors) {
  TempDir dir;
  kit::RecordingPrompt prompt;
  int16_t x = -1, y = -1;
  // A missing file gives kNoFile, zeroes both outputs and shows no message.
  EXPECT_EQ(ReadHpgOffset(dir.Path("missing.hpg"), &x, &y, prompt), kNoFile);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_TRUE(prompt.shown.empty());

  // A high byte of 0x80 or more: HPG tells the error and its description, GAO only the error.
  std::string hpg = dir.Write("high.hpg", Hpg(0x10, 0x8000));
  // 0x8000 puts 0x80 in Y's high byte, the smallest value refused.
  EXPECT_EQ(ReadHpgOffset(hpg, &x, &y, prompt), ERANGE);
  std::string gao = dir.Write("high.gao", Gao(0xFF00, 0));
  // 0xFF00 puts 0xFF in X's high byte.
  EXPECT_EQ(ReadGaoOffset(gao, &x, &y, prompt), ERANGE);
  ASSERT_EQ(prompt.shown.size(), 2u);
  EXPECT_EQ(prompt.shown[0].text, kReadError + "\r\n" + kOverflow);
  EXPECT_EQ(prompt.shown[1].text, kReadError);
  EXPECT_EQ(prompt.shown[0].buttons, kit::Buttons::kOk);
  // The message has only an OK button and an empty title.
  EXPECT_EQ(prompt.shown[0].title, "");
}

TEST(Headers, WriteReplacesOnlyTheOffsetBytes) {
  TempDir dir;
  const std::string original = Hpg(1, 2, 200);
  std::string path = dir.Write("pic.hpg", original);
  // Expected bytes: 300 = 0x012C gives 0x2C, 0x01. 32767 = 0x7FFF gives 0xFF, 0x7F. 256 = 0x0100
  // gives 0x00, 0x01. 255 gives 0xFF, 0x00.
  struct {
    int x, y;
    unsigned char b38, b39, b42, b43;
  } cases[] = {
      {300, 0, 0x2C, 0x01, 0x00, 0x00},
      {32767, 256, 0xFF, 0x7F, 0x00, 0x01},
      {0, 255, 0x00, 0x00, 0xFF, 0x00},
  };
  std::string before = original;
  // Each case writes over the previous case's result, so the backup always holds the file as the
  // last case left it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    ASSERT_EQ(WriteHpgOffset(path, c.x, c.y), 0);
    std::string expected = original;
    expected[38] = static_cast<char>(c.b38);
    expected[39] = static_cast<char>(c.b39);
    expected[42] = static_cast<char>(c.b42);
    expected[43] = static_cast<char>(c.b43);
    EXPECT_EQ(ReadAll(path), expected);
    EXPECT_EQ(ReadAll(path + ".bak"), before);  // the previous file, replaced each time
    EXPECT_FALSE(Exists(path + ".tmp"));
    kit::RecordingPrompt prompt;
    int16_t x, y;
    // Reading the file back checks that the reader and the writer agree on byte order.
    EXPECT_EQ(ReadHpgOffset(path, &x, &y, prompt), 0);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
    before = expected;
  }
}

TEST(Headers, WriteShortFileCopiesItUnchanged) {
  TempDir dir;
  std::string path = dir.Write("s.hpg", "H");
  // A one-byte file holds no offset position, so it is copied unchanged and the call still
  // succeeds.
  ASSERT_EQ(WriteHpgOffset(path, 300, 300), 0);
  EXPECT_EQ(ReadAll(path), "H");
  std::string path40 = dir.Write("s40.hpg", Hpg(0, 0, 40));
  ASSERT_EQ(WriteHpgOffset(path40, 300, 300), 0);
  // At 40 bytes only X's two bytes exist, so the result equals a 40-byte header built with X = 300
  // and Y left at 0.
  std::string expected = Hpg(300, 0, 40);
  EXPECT_EQ(ReadAll(path40), expected);
}

TEST(Headers, WriteFailureLeavesTheFileIntact) {
  TempDir dir;
  const std::string original = Hpg(5, 6);
  std::string path = dir.Write("pic.hpg", original);

  // Out-of-range offsets are refused with EINVAL before any file is touched.
  EXPECT_EQ(WriteHpgOffset(path, -1, 0), EINVAL);
  EXPECT_EQ(WriteHpgOffset(path, 0, 32768), EINVAL);
  // A missing image fails and leaves no temporary file behind.
  EXPECT_NE(WriteHpgOffset(dir.Path("missing.hpg"), 1, 1), 0);
  EXPECT_FALSE(Exists(dir.Path("missing.hpg.tmp")));

  // The backup name is taken by a folder that cannot be removed.
  std::filesystem::create_directories(path + ".bak");
  // The file inside keeps the folder non-empty, so it cannot be replaced.
  dir.Write("pic.hpg.bak/keep", "k");
  EXPECT_NE(WriteHpgOffset(path, 9, 9), 0);
  EXPECT_EQ(ReadAll(path), original);
  EXPECT_FALSE(Exists(path + ".tmp"));
  std::filesystem::remove_all(path + ".bak");

  // A user's file of the ".tmp" name is no temporary file of ours.
  dir.Write("pic.hpg.tmp", "mine");
  ASSERT_EQ(WriteHpgOffset(path, 9, 9), 0);
  // The listing must hold exactly three files: the new image, the previous one as backup, and the
  // user's ".tmp" file unchanged.
  EXPECT_EQ(kit::testing::ListFiles(dir.Path(), ""),
            "pic.hpg=" + Hpg(9, 9) + "\npic.hpg.bak=" + original + "\npic.hpg.tmp=mine\n");
}

// Whatever stops the rewrite, the image and its earlier backup stay as they
// were and nothing is left beside them.
TEST(Headers, WriteThatCannotBeDoneKeepsTheImageAndItsBackup) {
  using kit::testing::WriteFailure;
  // The image is 60000 bytes long and the earlier backup is a separate 60-byte header, so the
  // listing tells the two apart.
  const std::string original = Hpg(5, 6, 60000);
  const std::string earlier = Hpg(1, 1);
  for (WriteFailure failure : kit::testing::PlatformWriteFailures()) {
    SCOPED_TRACE(kit::testing::WriteFailureName(failure));
    kit::testing::FailingTarget target(failure, "pic.hpg", original, {{"pic.hpg.bak", earlier}});
    // A failure the platform cannot set up is skipped.
    if (!target.Made()) continue;
    EXPECT_NE(WriteHpgOffset(target.path(), 300, 45), 0);
    // With the folder missing there is nothing to list. Otherwise both files must match their
    // starting bytes exactly.
    EXPECT_EQ(target.Listing(), failure == WriteFailure::kMissingFolder
                                    ? ""
                                    : "pic.hpg=" + original + "\npic.hpg.bak=" + earlier + "\n");
  }
}

}  // namespace
}  // namespace imagekit
