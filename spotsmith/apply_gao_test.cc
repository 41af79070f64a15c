// The GAO pass of the apply flow, end to end with the converter stand-in
// (GILDCAST.EXE beside the test) on real pictures. Paths are Windows paths
// (short folders, "\").
#include <gtest/gtest.h>

#include <filesystem>

#include "apply.h"
#include "failing_target.h"
#include "files.h"
#include "headers.h"
#include "paths.h"
#include "picture.h"
#include "test_util.h"
#include "texts.h"

namespace spotsmith {
namespace {

using imagekit::testing::Exists;
using imagekit::testing::ReadAll;
using imagekit::testing::TempDir;

std::string Q(const std::string& path) { return text::kOpen + path + text::kClose; }

std::pair<int, int> GaoOffset(const std::string& path) {
  int16_t x = -1, y = -1;
  kit::RecordingPrompt p;
  EXPECT_EQ(imagekit::ReadGaoOffset(path, &x, &y, p), 0) << path;
  return {x, y};
}

// The picture a file holds, decoded by the stand-ins' decoder.
standin::Picture Decoded(const std::string& path) {
  standin::Picture pic;
  std::string error;
  EXPECT_TRUE(standin::Decode(ReadAll(path), &pic, &error)) << path << ": " << error;
  return pic;
}

// Same size and colours (alpha aside: "-lb" makes the corner colour transparent).
void ExpectSameColours(const standin::Picture& a, const standin::Picture& b) {
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      ASSERT_EQ(a.At(x, y) & 0xFFFFFF, b.At(x, y) & 0xFFFFFF) << x << "," << y;
    }
  }
}

// The stand-in, except for sources named in `refuse`, which cannot be started.
class StandInRunner : public imagekit::ProcessRunner {
 public:
  int RunAndWait(const std::string& command) override {
    commands.push_back(command);
    for (const std::string& r : refuse) {
      if (command.find(r) != std::string::npos) return imagekit::kNotStarted;
    }
    return system_.RunAndWait(command);
  }
  std::vector<std::string> commands;
  std::vector<std::string> refuse;

 private:
  imagekit::SystemRunner system_;
};

TEST(ApplyGao, GaoLayersAreRegeneratedWithTheirOffsets) {
  TempDir dir;
  const standin::Picture pic = standin::Pattern(12, 8, 1);
  const standin::Picture still = standin::Pattern(5, 9, 2);
  const std::string a = dir.Write("pic.gao", standin::EncodeGao(pic, 1, 2));
  const std::string b = dir.Write("Still.GAO", standin::EncodeGao(still, 5, 6));
  const std::string gone = dir.Write("gone.gao", standin::EncodeGao(pic, 0, 0));
  LayerTable t;
  kit::RecordingPrompt p;
  for (const auto& f : {a, b, gone}) ASSERT_EQ(t.AddLayer(f, p, nullptr), 0);
  std::filesystem::remove(gone);
  dir.Write("pic.bak", "an older backup");
  t.at(0).x = 300;
  t.at(0).y = 40;
  t.at(1).opaque = 1;  // unchanged, still regenerated

  StandInRunner runner;
  p.answers = {kit::Answer::kYes};
  ApplyResult r = ApplyOffsets(t, false, p, runner);
  ASSERT_EQ(r.status, 0);
  const std::string folder = imagekit::ToUpper(imagekit::ShortPathOf(dir.Path()));
  EXPECT_EQ(runner.commands, (std::vector<std::string>{
                                 "GILDCAST.EXE " + folder + "PIC.BAK -lb -o" + folder + " 300 40",
                                 "GILDCAST.EXE " + folder + "STILL.BAK -o" + folder + " 5 6",
                             }));
  // The old file is kept as base + ".bak"; the new one carries the offsets and
  // the same picture.
  EXPECT_EQ(ReadAll(dir.Path("pic.bak")), standin::EncodeGao(pic, 1, 2));
  EXPECT_EQ(ReadAll(dir.Path("Still.bak")), standin::EncodeGao(still, 5, 6));
  EXPECT_EQ(GaoOffset(a), std::make_pair(300, 40));
  EXPECT_EQ(GaoOffset(b), std::make_pair(5, 6));
  ExpectSameColours(Decoded(a), pic);
  ExpectSameColours(Decoded(b), still);
  EXPECT_EQ(r.text, std::string(text::kUpdated) + "\r\n" + Q(a) + "\r\n" + Q(b) + "\r\n\r\n" +
                        text::kMissingHead + "\r\n" + text::kMissingNote + "\r\n" + Q(gone) +
                        "\r\n\r\n");
}

TEST(ApplyGao, ConverterThatFailsLeavesTheGaoAsItWas) {
  TempDir dir;
  const standin::Picture pic = standin::Pattern(6, 6, 3);
  const std::string a = dir.Write("first.gao", standin::EncodeGao(pic, 1, 2));
  const std::string b = dir.Write("second.gao", standin::EncodeGao(pic, 3, 4));
  const std::string c = dir.Write("third.gao", standin::EncodeGao(pic, 5, 6));
  LayerTable t;
  kit::RecordingPrompt p;
  for (const auto& f : {a, b, c}) ASSERT_EQ(t.AddLayer(f, p, nullptr), 0);
  t.at(0).x = 10;
  t.at(1).x = 20;
  t.at(2).x = 30;
  // first: the converter cannot be started; third: it runs but writes nothing
  // (its source is not a picture it can read).
  std::filesystem::resize_file(c, 62);
  const std::string third = ReadAll(c);
  StandInRunner runner;
  runner.refuse = {"FIRST.BAK"};
  p.answers = {kit::Answer::kYes};
  ApplyResult r = ApplyOffsets(t, false, p, runner);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(runner.commands.size(), 3u);
  EXPECT_EQ(ReadAll(a), standin::EncodeGao(pic, 1, 2));
  EXPECT_FALSE(Exists(dir.Path("first.bak")));
  EXPECT_EQ(ReadAll(c), third);
  EXPECT_FALSE(Exists(dir.Path("third.bak")));
  EXPECT_EQ(GaoOffset(b), std::make_pair(20, 4));
  EXPECT_EQ(r.text, std::string(text::kUpdated) + "\r\n" + Q(b) + "\r\n\r\n" +
                        text::kFailedHead + "\r\n" + text::kFailedNote + "\r\n" + Q(a) + "\r\n" +
                        Q(c) + "\r\n\r\n");
}

// A GAO that is read-only or held open by another program is reported as not
// done and stays as it was, with nothing left beside it.
TEST(ApplyGao, GaoThatCannotBeReplacedIsReportedAndKept) {
  using kit::testing::WriteFailure;
  const std::string gao = standin::EncodeGao(standin::Pattern(6, 6, 3), 1, 2);
  for (WriteFailure failure : {WriteFailure::kReadOnly, WriteFailure::kHeldOpen}) {
    SCOPED_TRACE(kit::testing::WriteFailureName(failure));
    kit::testing::FailingTarget target(failure, "pic.gao", gao, {}, true);
    LayerTable t;
    kit::RecordingPrompt p;
    ASSERT_EQ(t.AddLayer(target.path(), p, nullptr), 0);
    t.at(0).x = 10;
    target.Fail();
    ASSERT_EQ(target.unavailable(), "");
    StandInRunner runner;
    p.answers = {kit::Answer::kYes};
    ApplyResult r = ApplyOffsets(t, false, p, runner);
    EXPECT_EQ(r.text, std::string(text::kFailedHead) + "\r\n" + text::kFailedNote + "\r\n" + Q(t.at(0).path) +
                          "\r\n\r\n");
    EXPECT_EQ(target.Listing(), "pic.gao=" + gao + "\n");
  }
}

// An older GAO that is read-only or held open is never taken for a new one:
// the image is listed as failed and the older GAO stays as it was.
TEST(ApplyGao, MakeGaoOverAGaoThatCannotBeReplaced) {
  using kit::testing::WriteFailure;
  const standin::Picture back = standin::Pattern(4, 4, 5);
  for (WriteFailure failure : {WriteFailure::kReadOnly, WriteFailure::kHeldOpen}) {
    SCOPED_TRACE(kit::testing::WriteFailureName(failure));
    kit::testing::FailingTarget target(failure, "BACK.GAO", "an older conversion",
                                       {{"back.png", standin::EncodePng(back)}});
    ASSERT_EQ(target.unavailable(), "");
    LayerTable t;
    kit::RecordingPrompt p;
    ASSERT_EQ(t.AddLayer(target.folder() + "back.png", p, nullptr), 0);
    StandInRunner runner;
    ApplyResult r = ApplyOffsets(t, true, p, runner);
    EXPECT_TRUE(runner.commands.empty());
    EXPECT_EQ(r.text, std::string(text::kNoCoordHead) + "\r\n" + text::kNoCoordNote + "\r\n" +
                          Q(t.at(0).path) + "\r\n\r\n" + text::kFailedHead + "\r\n" + text::kFailedNote +
                          "\r\n" + Q(t.at(0).path) + "\r\n\r\n");
    EXPECT_EQ(target.Listing(), "BACK.GAO=an older conversion\nback.png=" + standin::EncodePng(back) + "\n");
  }
}

TEST(ApplyGao, MakeGaoConvertsEveryImageWithoutAsking) {
  TempDir dir;
  const standin::Picture chara = standin::Pattern(7, 5, 4);
  const standin::Picture back = standin::Pattern(4, 4, 5);
  const standin::Picture face = standin::Pattern(3, 6, 6);
  const std::string hpg = dir.Write("chara.hpg", standin::EncodeHpg(chara, 12, 34));
  const std::string png = dir.Write("back.png", standin::EncodePng(back));
  const std::string bmp = dir.Write("fail.bmp", standin::EncodeBmp(back));
  const std::string gao = dir.Write("face.gao", standin::EncodeGao(face, 7, 8));
  LayerTable t;
  kit::RecordingPrompt p;
  for (const auto& f : {hpg, png, bmp, gao}) ASSERT_EQ(t.AddLayer(f, p, nullptr), 0);
  dir.Write("CHARA.GAO", "an older conversion");
  dir.Write("FAIL.GAO", "an older conversion");
  t.at(0).x = 50;  // written into the HPG first, then given to the converter
  t.at(1).opaque = 1;

  StandInRunner runner;
  runner.refuse = {"FAIL.BMP"};
  ApplyResult r = ApplyOffsets(t, true, p, runner);
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(p.shown.empty());  // no question when GAO files are made
  const std::string folder = imagekit::ToUpper(imagekit::ShortPathOf(dir.Path()));
  EXPECT_EQ(runner.commands, (std::vector<std::string>{
                                 "GILDCAST.EXE " + folder + "CHARA.HPG -lb -o" + folder + " 50 34",
                                 "GILDCAST.EXE " + folder + "BACK.PNG -o" + folder + " 0 0",
                                 "GILDCAST.EXE " + folder + "FAIL.BMP -lb -o" + folder + " 0 0",
                                 "GILDCAST.EXE " + folder + "FACE.BAK -lb -o" + folder + " 7 8",
                             }));
  EXPECT_EQ(GaoOffset(dir.Path("CHARA.GAO")), std::make_pair(50, 34));
  ExpectSameColours(Decoded(dir.Path("CHARA.GAO")), chara);
  EXPECT_EQ(GaoOffset(dir.Path("BACK.GAO")), std::make_pair(0, 0));
  ExpectSameColours(Decoded(dir.Path("BACK.GAO")), back);
  EXPECT_EQ(GaoOffset(gao), std::make_pair(7, 8));
  EXPECT_EQ(ReadAll(dir.Path("FAIL.GAO")), "an older conversion");  // no new one: the older one is back
  EXPECT_EQ(ReadAll(hpg + ".bak"), standin::EncodeHpg(chara, 12, 34));
  int16_t x = 0, y = 0;
  imagekit::ReadHpgOffset(hpg, &x, &y, p);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(r.text,
            std::string(text::kGenerated) + "\r\n" + Q(hpg) + "\r\n" + Q(png) + "\r\n\r\n" +
            text::kUpdated + "\r\n" + Q(hpg) + "\r\n" + Q(gao) + "\r\n\r\n" +
            text::kNoCoordHead + "\r\n" + text::kNoCoordNote + "\r\n" + Q(png) + "\r\n" + Q(bmp) +
            "\r\n\r\n" +
            text::kFailedHead + "\r\n" + text::kFailedNote + "\r\n" + Q(bmp) + "\r\n\r\n");
}

}  // namespace
}  // namespace spotsmith
