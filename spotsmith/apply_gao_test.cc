// The GAO pass of the apply flow: regeneration of GAO layers and new GAO files
// beside the other images. Paths are Windows paths (short folders, "\").
#include <gtest/gtest.h>

#include <filesystem>

#include "apply.h"
#include "apply_test_util.h"
#include "headers.h"
#include "texts.h"

namespace spotsmith {
namespace {

using imagekit::Answer;
using imagekit::RecordingPrompt;
using imagekit::testing::Exists;
using imagekit::testing::ReadAll;
using imagekit::testing::TempDir;
using testing::ConverterCall;
using testing::Gao;
using testing::Hpg;
using testing::RecordingConverter;

std::string Q(const std::string& path) { return text::kOpen + path + text::kClose; }

std::pair<int, int> GaoOffset(const std::string& path) {
  int16_t x = -1, y = -1;
  RecordingPrompt p;
  EXPECT_EQ(imagekit::ReadGaoOffset(path, &x, &y, p), 0) << path;
  return {x, y};
}

TEST(ApplyGao, GaoLayersAreRegeneratedWithTheirOffsets) {
  TempDir dir;
  LayerTable t;
  RecordingPrompt p;
  const std::string a = dir.Write("pic.gao", Gao(1, 2, 'a'));
  const std::string b = dir.Write("Still.GAO", Gao(5, 6, 'b'));
  const std::string gone = dir.Write("gone.gao", Gao(0, 0));
  for (const auto& f : {a, b, gone}) ASSERT_EQ(t.AddLayer(f, p, nullptr), 0);
  std::filesystem::remove(gone);
  dir.Write("pic.bak", "an older backup");
  t.at(0).x = 300;
  t.at(0).y = 40;
  t.at(1).opaque = 1;

  RecordingConverter c;
  p.answers = {Answer::kYes};
  ApplyResult r = ApplyOffsets(t, false, p, c);
  ASSERT_EQ(r.status, 0);
  const std::string folder = imagekit::ShortPathOf(dir.Path());
  EXPECT_EQ(c.calls, (std::vector<ConverterCall>{
                         {folder + "pic.bak", folder, 300, 40, 0},
                         {folder + "Still.bak", folder, 5, 6, 1},
                     }));
  // The old file is kept as base + ".bak"; the new one carries the offsets.
  EXPECT_EQ(ReadAll(dir.Path("pic.bak")), Gao(1, 2, 'a'));
  EXPECT_EQ(ReadAll(dir.Path("Still.bak")), Gao(5, 6, 'b'));
  EXPECT_EQ(GaoOffset(a), std::make_pair(300, 40));
  EXPECT_EQ(GaoOffset(b), std::make_pair(5, 6));
  EXPECT_EQ(r.text, std::string(text::kUpdated) + "\r\n" + Q(a) + "\r\n" + Q(b) + "\r\n\r\n" +
                        text::kMissingHead + "\r\n" + text::kMissingNote + "\r\n" + Q(gone) +
                        "\r\n\r\n");
}

TEST(ApplyGao, ConverterThatCannotStartLeavesTheGaoAsItWas) {
  TempDir dir;
  LayerTable t;
  RecordingPrompt p;
  const std::string a = dir.Write("first.gao", Gao(1, 2, 'a'));
  const std::string b = dir.Write("second.gao", Gao(3, 4, 'b'));
  for (const auto& f : {a, b}) ASSERT_EQ(t.AddLayer(f, p, nullptr), 0);
  t.at(0).x = 10;
  t.at(1).x = 20;
  RecordingConverter c;
  c.refuse = {"first.bak"};
  p.answers = {Answer::kYes};
  ApplyResult r = ApplyOffsets(t, false, p, c);
  ASSERT_EQ(r.status, 0);
  EXPECT_EQ(c.calls.size(), 2u);
  EXPECT_EQ(ReadAll(a), Gao(1, 2, 'a'));
  EXPECT_FALSE(Exists(dir.Path("first.bak")));
  EXPECT_EQ(GaoOffset(b), std::make_pair(20, 4));
  EXPECT_EQ(r.text, std::string(text::kUpdated) + "\r\n" + Q(b) + "\r\n\r\n" +
                        text::kFailedHead + "\r\n" + text::kFailedNote + "\r\n" + Q(a) +
                        "\r\n\r\n");
}

TEST(ApplyGao, MakeGaoConvertsEveryImageWithoutAsking) {
  TempDir dir;
  LayerTable t;
  RecordingPrompt p;
  const std::string hpg = dir.Write("chara.hpg", Hpg(12, 34));
  const std::string png = dir.Write("back.png", "png");
  const std::string bmp = dir.Write("fail.bmp", "bmp");
  const std::string gao = dir.Write("face.gao", Gao(7, 8));
  for (const auto& f : {hpg, png, bmp, gao}) ASSERT_EQ(t.AddLayer(f, p, nullptr), 0);
  dir.Write("CHARA.GAO", "an older conversion");
  dir.Write("FAIL.GAO", "an older conversion");
  t.at(0).x = 50;  // written into the HPG first, then given to the converter
  t.at(1).opaque = 1;

  RecordingConverter c;
  c.refuse = {"fail.bmp"};
  ApplyResult r = ApplyOffsets(t, true, p, c);
  ASSERT_EQ(r.status, 0);
  EXPECT_TRUE(p.shown.empty());  // no question when GAO files are made
  const std::string folder = imagekit::ShortPathOf(dir.Path());
  EXPECT_EQ(c.calls, (std::vector<ConverterCall>{
                         {folder + "chara.hpg", folder, 50, 34, 0},
                         {folder + "back.png", folder, 0, 0, 1},
                         {folder + "fail.bmp", folder, 0, 0, 0},
                         {folder + "face.bak", folder, 7, 8, 0},
                     }));
  EXPECT_EQ(GaoOffset(dir.Path("CHARA.GAO")), std::make_pair(50, 34));
  EXPECT_EQ(GaoOffset(dir.Path("BACK.GAO")), std::make_pair(0, 0));
  EXPECT_FALSE(Exists(dir.Path("FAIL.GAO")));  // deleted before the converter ran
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
