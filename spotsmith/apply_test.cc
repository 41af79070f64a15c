// The apply flow where no GAO is involved: refusals, the question, HPG rewrites
// and the result lists.
#include "apply.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "apply_test_util.h"
#include "headers.h"
#include "test_util.h"
#include "texts.h"

namespace spotsmith {
namespace {

using imagekit::testing::Exists;
using imagekit::testing::ReadAll;
using imagekit::testing::TempDir;
using testing::CountingBusy;
using testing::Gao;
using testing::Hpg;

// Q wraps a path between text::kOpen and text::kClose, the form in which file names appear in
// prompt texts and result lists, so expectations can be built from the paths.
std::string Q(const std::string& path) { return text::kOpen + path + text::kClose; }

// With an empty table the result is -9 with no text and no box shown, yet the busy pointer is
// still changed twice and ends not busy: ApplyOffsets sets and clears it even when there is
// nothing to do.
TEST(ApplyOffsets, EmptyTableDoesNothing) {
  LayerTable t;
  kit::RecordingPrompt p;
  imagekit::RecordingRunner c;
  CountingBusy busy;
  ApplyResult r = ApplyOffsets(t, true, p, c, &busy);
  EXPECT_EQ(r.status, -9);
  EXPECT_EQ(r.text, "");
  EXPECT_TRUE(p.shown.empty());
  EXPECT_FALSE(busy.busy);
  EXPECT_EQ(busy.changes, 2);
}

// Any negative X or Y refuses the whole apply: one box lists each bad layer, and no file is
// written, not even b, whose offset is valid and changed.
TEST(ApplyOffsets, NegativeOffsetsRefuseEverything) {
  TempDir dir;
  const std::string a = dir.Write("a.hpg", Hpg(1, 1));
  const std::string b = dir.Write("b.hpg", Hpg(1, 1));
  const std::string c = dir.Write("c.hpg", Hpg(1, 1));
  LayerTable t;
  kit::RecordingPrompt p;
  // AddLayer returns 0 for each of the three HPG files, so the table holds them as layers 0, 1 and
  // 2 in this order.
  for (const auto& f : {a, b, c}) ASSERT_EQ(t.AddLayer(f, p, nullptr), 0);
  t.at(0).x = -3;
  t.at(0).y = 10;
  t.at(1).x = 5;          // valid and changed: still not written
  t.at(2).y = -1;
  imagekit::RecordingRunner conv;
  p.answers = {kit::Answer::kYes};
  ApplyResult r = ApplyOffsets(t, true, p, conv);
  // The queued Yes is never needed: only the error text is shown, so the question is not reached.
  EXPECT_EQ(r.status, -9);
  // Non-negative values get a leading space where a minus sign would go: x=-3, y=10 prints "X=-3
  // Y= 10", and c keeps its header x of 1 with y=-1, giving "X= 1 Y=-1".
  EXPECT_EQ(p.Texts(), std::vector<std::string>{
      // 以下の座標指定にエラーがあります。 / 更新はおこなわれませんでした。
      "\x88\xC8\x89\xBA\x82\xCC\x8D\xC0\x95W\x8Ew\x92\xE8\x82\xC9\x83G\x83\x89\x81[\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81" "B\r\n"
      "\x8DX\x90V\x82\xCD\x82\xA8\x82\xB1\x82\xC8\x82\xED\x82\xEA\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81" "B\r\n" +
      Q(a) + "\r\nX=-3 Y= 10\r\n" + Q(c) + "\r\nX= 1 Y=-1\r\n"});
  EXPECT_EQ(ReadAll(b), Hpg(1, 1));
  EXPECT_FALSE(Exists(b + ".bak"));
  EXPECT_TRUE(conv.commands.empty());
}

TEST(ApplyOffsets, NothingChangedAndNoGao) {
  TempDir dir;
  LayerTable t;
  kit::RecordingPrompt p;
  ASSERT_EQ(t.AddLayer(dir.Write("a.hpg", Hpg(1, 1)), p, nullptr), 0);
  imagekit::RecordingRunner c;
  // With the table unchanged and false passed, the status is -9 and the only box is a single
  // notice.
  EXPECT_EQ(ApplyOffsets(t, false, p, c).status, -9);
  // オフセット座標は変更されていません。
  EXPECT_EQ(p.Texts(), std::vector<std::string>{
      "\x83I\x83t\x83Z\x83" "b\x83g\x8D\xC0\x95W\x82\xCD\x95\xCF\x8DX\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81" "B"});
}

TEST(ApplyOffsets, DeclinedQuestionWritesNothing) {
  TempDir dir;
  LayerTable t;
  kit::RecordingPrompt p;
  const std::string a = dir.Write("a.hpg", Hpg(1, 1));
  ASSERT_EQ(t.AddLayer(a, p, nullptr), 0);
  t.at(0).x = 300;
  imagekit::RecordingRunner c;
  CountingBusy busy;
  // No answer is queued here, and the question ends in status -1 with empty text.
  ApplyResult r = ApplyOffsets(t, false, p, c, &busy);
  EXPECT_EQ(r.status, -1);
  EXPECT_EQ(r.text, "");
  // Two boxes are shown: the question, then a notice that nothing was changed.
  ASSERT_EQ(p.shown.size(), 2u);
  // The question is a critical Yes/No box whose second button is the default.
  const kit::Box& q = p.shown[0];
  // オフセット座標を変更してもよろしいですか。, HPGのオフセット変換
  EXPECT_EQ(q.text, "\x83I\x83t\x83Z\x83" "b\x83g\x8D\xC0\x95W\x82\xF0\x95\xCF\x8DX\x82\xB5\x82\xC4\x82\xE0\x82\xE6\x82\xEB\x82\xB5\x82\xA2\x82\xC5\x82\xB7\x82\xA9\x81" "B");
  EXPECT_EQ(q.title, "HPG\x82\xCC\x83I\x83t\x83Z\x83" "b\x83g\x95\xCF\x8A\xB7");
  EXPECT_EQ(q.buttons, kit::Buttons::kYesNo);
  EXPECT_EQ(q.icon, kit::Icon::kCritical);
  EXPECT_TRUE(q.second_default);
  // 座標は変更されませんでした。
  EXPECT_EQ(p.shown[1].text, "\x8D\xC0\x95W\x82\xCD\x95\xCF\x8DX\x82\xB3\x82\xEA\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81" "B");
  EXPECT_EQ(ReadAll(a), Hpg(1, 1));
  EXPECT_FALSE(busy.busy);
}

TEST(ApplyOffsets, RewritesChangedHpgAndListsTheRest) {
  TempDir dir;
  LayerTable t;
  kit::RecordingPrompt p;
  const std::string a = dir.Write("a.hpg", Hpg(1, 2));
  const std::string same = dir.Write("same.hpg", Hpg(5, 5));
  const std::string gone = dir.Write("gone.hpg", Hpg(0, 0));
  const std::string still = dir.Write("still.hpg", Hpg(0, 0));
  const std::string png = dir.Write("bg.png", "png");
  const std::string jpg = dir.Write("ph.jpg", "jpg");
  // The layers are indexed in this order: 0 a, 1 same, 2 gone, 3 png, 4 still, 5 jpg.
  for (const auto& f : {a, same, gone, png, still, jpg}) ASSERT_EQ(t.AddLayer(f, p, nullptr), 0);
  // The file is removed after its layer was added and its y is changed below, so it ends up in the
  // missing list.
  std::filesystem::remove(gone);
  std::filesystem::remove(still);  // unchanged and gone: not listed
  std::filesystem::remove(jpg);    // no coordinates: listed whether present or not
  t.at(0).x = 300;
  t.at(2).y = 9;
  t.at(3).x = 4;  // PNG offsets are never written
  // An older ".bak" is replaced.
  dir.Write("a.hpg.bak", "old backup");

  imagekit::RecordingRunner c;
  p.answers = {kit::Answer::kYes};
  ApplyResult r = ApplyOffsets(t, false, p, c);
  EXPECT_EQ(r.status, 0);
  // The question is the only box, and no runner command is issued for HPG files: they are
  // rewritten directly.
  EXPECT_EQ(p.shown.size(), 1u);  // only the question
  EXPECT_TRUE(c.commands.empty());

  // Offsets are stored low byte first: 300 is 0x012C, so byte 38 becomes 0x2C and byte 39 becomes
  // 0x01, with y at bytes 42 and 43 left as 2.
  std::string want_a = Hpg(1, 2);
  want_a[38] = 0x2C;
  want_a[39] = 0x01;
  EXPECT_EQ(ReadAll(a), want_a);
  // The backup holds the bytes from before the rewrite and has replaced the older "old backup"
  // file.
  EXPECT_EQ(ReadAll(a + ".bak"), Hpg(1, 2));
  EXPECT_FALSE(Exists(a + ".tmp"));
  // The unchanged layer gets no backup, so it was not rewritten.
  EXPECT_FALSE(Exists(same + ".bak"));
  // The result groups appear in this order: updated, missing, no coordinates. Each group is a head
  // line and, for the last two, a note, then one quoted path per line, then a blank line.
  EXPECT_EQ(r.text,
            std::string(text::kUpdated) + "\r\n" + Q(a) + "\r\n\r\n" +
            text::kMissingHead + "\r\n" + text::kMissingNote + "\r\n" + Q(gone) + "\r\n\r\n" +
            text::kNoCoordHead + "\r\n" + text::kNoCoordNote + "\r\n" + Q(png) + "\r\n" + Q(jpg) +
            "\r\n\r\n");
  // 以下のファイルの座標を更新しました。
  EXPECT_TRUE(r.text.starts_with(
            "\x88\xC8\x89\xBA\x82\xCC\x83t\x83@\x83" "C\x83\x8B\x82\xCC\x8D\xC0\x95W\x82\xF0\x8DX\x90V\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81" "B\r\n"));

  // The edited offsets stay the ones compared against (x0 is not reset), so a
  // second apply writes again and replaces the backup with the first result.
  p.answers = {kit::Answer::kYes};
  // 0x7FFF is the largest int16_t, 32767, and it is written and read back exactly.
  t.at(0).x = 0x7FFF;
  ASSERT_EQ(ApplyOffsets(t, false, p, c).status, 0);
  EXPECT_EQ(ReadAll(a + ".bak"), want_a);
  int16_t x = 0, y = 0;
  EXPECT_EQ(imagekit::ReadHpgOffset(a, &x, &y, p), 0);
  EXPECT_EQ(x, 32767);
  EXPECT_EQ(y, 2);
}

TEST(ApplyOffsets, FailedRewriteKeepsTheFileAndTheOthersGoOn) {
  TempDir dir;
  LayerTable t;
  kit::RecordingPrompt p;
  const std::string a = dir.Write("a.hpg", Hpg(1, 2));
  const std::string b = dir.Write("b.hpg", Hpg(3, 4));
  for (const auto& f : {a, b}) ASSERT_EQ(t.AddLayer(f, p, nullptr), 0);
  // A folder in the way of the backup makes the rewrite of a.hpg fail.
  std::filesystem::create_directories(a + ".bak");
  std::filesystem::create_directories(a + ".bak/inside");
  t.at(0).x = 10;
  t.at(1).x = 20;
  imagekit::RecordingRunner c;
  p.answers = {kit::Answer::kYes};
  // A failed rewrite does not stop the apply: the status stays 0, b is still rewritten, and a is
  // listed under the failed head instead of the updated one.
  ApplyResult r = ApplyOffsets(t, false, p, c);
  EXPECT_EQ(r.status, 0);
  // a keeps its original bytes and no .tmp is left beside it.
  EXPECT_EQ(ReadAll(a), Hpg(1, 2));
  EXPECT_FALSE(Exists(a + ".tmp"));
  int16_t x = 0, y = 0;
  imagekit::ReadHpgOffset(b, &x, &y, p);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(r.text, std::string(text::kUpdated) + "\r\n" + Q(b) + "\r\n\r\n" +
                        text::kFailedHead + "\r\n" + text::kFailedNote + "\r\n" + Q(a) +
                        "\r\n\r\n");
}

}  // namespace
}  // namespace spotsmith
