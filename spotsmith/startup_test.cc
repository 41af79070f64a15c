/*
 * Tests the command-line filter and the exit sequence against a recording prompt: the cap on kept
 * files with its one surplus message, quoted names holding blanks, and each answer path of
 * ConfirmExit, counted by saves, applies and boxes shown.
 */
#include "startup.h"

#include <gtest/gtest.h>

#include "files.h"
#include "test_util.h"
#include "texts.h"

namespace spotsmith {
namespace {

using imagekit::testing::TempDir;

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

TEST(CommandLineFiles, KeepsImagesUpToFiftyAndTellsTheRest) {
  TempDir dir;
  std::string line = "  ";
  std::vector<std::string> want;
  // The 52 names alternate between HPG and png, so both cases and both extensions are covered, and
  // names 50 and 51 fall beyond the cap.
  for (int i = 0; i < 52; ++i) {
    std::string p = dir.Write("img" + std::to_string(i) + (i % 2 ? ".HPG" : ".png"), "x");
    line += p + "  ";
    // After the fourth image, a text file and a missing png are inserted; neither counts toward
    // the cap nor appears in the message.
    if (i == 3) line += dir.Write("notes.txt", "x") + " " + dir.Path("missing.png") + " ";
    // The expected list holds long paths, as CommandLineFiles stores them.
    if (i < 50) want.push_back(imagekit::LongPathOf(p));
  }
  kit::RecordingPrompt p;
  EXPECT_EQ(CommandLineFiles(line, p), want);
  EXPECT_EQ(p.Texts(), std::vector<std::string>{
      std::string("\x91\xCE\x8F\xDB\x83t\x83@\x83" "C\x83\x8B\x82\xAA 50\x8C\x8F\x82\xF0\x92\xB4\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81" "B\r\n") +
      text::kNotAdded + "\r\n" +
      text::kOpen + imagekit::LongPathOf(dir.Path("img50.png")) + text::kClose + "\r\n" +
      text::kOpen + imagekit::LongPathOf(dir.Path("img51.HPG")) + text::kClose});
}

TEST(CommandLineFiles, QuotedNamesMayHoldBlanks) {
  TempDir dir;
  const std::string a = dir.Write("my picture.jpeg", "x");
  const std::string b = dir.Write("b.gao", "x");
  kit::RecordingPrompt p;
  EXPECT_EQ(CommandLineFiles(Quote(a) + " " + b, p),
            (std::vector<std::string>{imagekit::LongPathOf(a), imagekit::LongPathOf(b)}));
  // An empty command line gives no files and, with no surplus, shows no box.
  EXPECT_TRUE(CommandLineFiles("", p).empty());
  EXPECT_TRUE(p.shown.empty());
}

TEST(ConfirmExit, QuestionsSaveAndApply) {
  LayerTable unchanged;
  LayerTable changed;
  {
    TempDir dir;
    kit::RecordingPrompt p;
    // Adding one layer and then moving its x makes the table report a change, which brings up the
    // second question.
    ASSERT_EQ(changed.AddLayer(dir.Write("a.bmp", "x"), p, nullptr), 0);
  }
  changed.at(0).x = 4;

  struct Case {
    const LayerTable* table;
    std::deque<kit::Answer> answers;
    int apply_status;
    bool ends;
    int saves, applies, boxes;
  } cases[] = {
      {&unchanged, {kit::Answer::kNo}, 0, false, 0, 0, 1},
      {&unchanged, {kit::Answer::kYes}, 0, true, 1, 0, 1},
      {&changed, {kit::Answer::kYes, kit::Answer::kNo}, 0, true, 1, 0, 2},
      {&changed, {kit::Answer::kYes, kit::Answer::kYes}, 0, true, 1, 1, 2},
      {&changed, {kit::Answer::kYes, kit::Answer::kYes}, -9, false, 1, 1, 2},
      {&changed, {kit::Answer::kYes, kit::Answer::kYes}, -1, false, 1, 1, 2},
  };
  for (const Case& c : cases) {
    kit::RecordingPrompt p;
    p.answers = c.answers;
    int saves = 0, applies = 0;
    bool ends = ConfirmExit(*c.table, p, [&] { ++saves; }, [&] { ++applies; return c.apply_status; });
    EXPECT_EQ(ends, c.ends);
    EXPECT_EQ(saves, c.saves);
    EXPECT_EQ(applies, c.applies);
    // The box count shows that the second question appears only when the first answer is yes and
    // the table has changed.
    ASSERT_EQ(p.shown.size(), static_cast<size_t>(c.boxes));
    // Spotsmithを終了してもよろしいですか。 / Spotsmithの終了
    EXPECT_EQ(p.shown[0].text, "Spotsmith\x82\xF0\x8FI\x97\xB9\x82\xB5\x82\xC4\x82\xE0\x82\xE6\x82\xEB\x82\xB5\x82\xA2\x82\xC5\x82\xB7\x82\xA9\x81" "B");
    for (const kit::Box& b : p.shown) {
      EXPECT_EQ(b.title, "Spotsmith\x82\xCC\x8FI\x97\xB9");
      EXPECT_EQ(b.buttons, kit::Buttons::kYesNo);
      EXPECT_EQ(b.icon, kit::Icon::kQuestion);
      EXPECT_TRUE(b.second_default);
    }
    if (c.boxes == 2) {
      // GAO/HPGオフセット座標が変更されています。 CR 変更を反映しますか？
      EXPECT_EQ(p.shown[1].text, "GAO/HPG\x83I\x83t\x83Z\x83" "b\x83g\x8D\xC0\x95W\x82\xAA\x95\xCF\x8DX\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81" "B\r"
                                 "\x95\xCF\x8DX\x82\xF0\x94\xBD\x89" "f\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H");
    }
  }
}

}  // namespace
}  // namespace spotsmith
