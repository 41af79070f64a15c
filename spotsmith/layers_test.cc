/*
 * Tests LayerTable against real files that a TempDir writes, with HPG and GAO headers built by the
 * Hpg and Gao helpers. RecordingPrompt keeps every text the table tells, so each case checks both
 * the status and the exact messages. FakeLoader stands in for picture decoding and numbers its
 * slots, which shows which adds reached the loader. Later tests use a four-layer table with
 * one-letter paths to trace reordering, shifting, list lines and offset-text parsing.
 */
#include "layers.h"

#include <gtest/gtest.h>

#include "apply_test_util.h"
#include "test_util.h"

namespace spotsmith {
namespace {

using imagekit::testing::TempDir;
using testing::Gao;
using testing::Hpg;

// The expected messages put the path between these two byte pairs, as Quoted does.
const std::string kOpen = "\x81w", kClose = "\x81x";  // 『 』

// Gives fixed size, depth and corner values and numbers slots from 1, so each loader call can be
// told apart.
class FakeLoader : public PictureLoader {
 public:
  void Load(LayerEntry* e) override {
    e->slot = next_slot++;
    e->width = 64;
    e->height = 32;
    e->depth = 24;
    e->corner = 0x00FF00;
  }
  int16_t next_slot = 1;
};

TEST(AddLayer, ReadsOffsetsAndRefusesWithTheRightMessage) {
  TempDir dir;
  std::string hpg = dir.Write("pic.hpg", Hpg(300, 20));
  std::string gao = dir.Write("Pic2.Gao", Gao(7, 32767));
  std::string png = dir.Write("bg.png", "png bytes");
  std::string jpeg = dir.Write("photo.jpeg", "jpeg bytes");
  // The first two header bytes are replaced, so the HPG reader does not accept the file.
  std::string bad_hpg = dir.Write("bad.hpg", "HQ" + Hpg(0, 0).substr(2));
  // An HPG header with padding saved under a .gao name, which the GAO reader is expected to
  // reject.
  std::string bad_gao = dir.Write("bad.gao", Hpg(0, 0) + std::string(20, 'x'));
  // The x offset is stored with its high byte at 0x80, the case checked at the end of this test.
  std::string high = dir.Write("high.hpg", Hpg(0x8000, 0));
  std::string txt = dir.Write("notes.txt", "text");
  std::string lnk = dir.Write("pic.LNK", "shortcut");
  std::string tiny = dir.Write("tiny.hpg", "H");

  LayerTable t;
  FakeLoader loader;
  kit::RecordingPrompt p;
  EXPECT_EQ(t.AddLayer(hpg, p, &loader), kAdded);
  EXPECT_EQ(t.AddLayer(gao, p, &loader), kAdded);
  EXPECT_EQ(t.AddLayer(png, p, &loader), kAdded);
  // A null loader is allowed; the layer is added without picture data.
  EXPECT_EQ(t.AddLayer(jpeg, p, nullptr), kAdded);
  EXPECT_EQ(t.AddLayer(tiny, p, nullptr), kAdded);  // shorter than its header: 0, 0
  // Successful adds tell nothing.
  EXPECT_TRUE(p.shown.empty());
  ASSERT_EQ(t.count(), 5);

  const LayerEntry& h = t.at(0);
  EXPECT_EQ(h.path, hpg);
  EXPECT_EQ(h.type, "HPG");
  EXPECT_EQ(h.x0, 300);
  EXPECT_EQ(h.y0, 20);
  EXPECT_EQ(h.x, 300);
  EXPECT_EQ(h.y, 20);
  EXPECT_EQ(h.hidden, 0);
  EXPECT_EQ(h.opaque, 0);
  // Slot 1 shows that this was the loader's first call.
  EXPECT_EQ(h.slot, 1);
  EXPECT_EQ(h.width, 64);
  EXPECT_EQ(h.corner, 0x00FF00u);
  EXPECT_EQ(t.at(1).type, "GAO");
  // 32767, the largest 16-bit value, is read back unchanged.
  EXPECT_EQ(t.at(1).y, 32767);
  EXPECT_EQ(t.at(2).type, "PNG");
  // Offsets are not read from PNG files, so x stays 0.
  EXPECT_EQ(t.at(2).x, 0);
  EXPECT_EQ(t.at(3).type, "JPEG");
  EXPECT_EQ(t.at(4).x, 0);
  // Right after adding, x equals x0 and y equals y0 for every layer.
  EXPECT_FALSE(t.AnyChanged());

  // Each case gets its own prompt, so only the texts of that one call are compared.
  struct Case {
    std::string path;
    int status;
    std::vector<std::string> texts;
  } cases[] = {
      {bad_hpg, kRefused, {"HPG\x83t\x83@\x83" "C\x83\x8B\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B"}},
      {bad_gao, kRefused, {"GAO\x83t\x83@\x83" "C\x83\x8B\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B"}},
      {txt, kRefused, {"\x82\xB1\x82\xCC\x83t\x83@\x83" "C\x83\x8B\x8C`\x8E\xAE\x82\xCD\x8Eg\x97p\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B"}},
      {lnk, kAdded, {"\x83V\x83\x87\x81[\x83g\x83J\x83" "b\x83g\x82\xCD\x8Eg\x97p\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\r\n" + kOpen + lnk + kClose}},
      {dir.Path("gone.hpg"), kMissingFile, {"\x88\xC8\x89\xBA\x82\xCC\x83t\x83@\x83" "C\x83\x8B\x82\xCD\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB9\x82\xF1\x81" "B\r\n" + kOpen + dir.Path("gone.hpg") + kClose}},
      {hpg, kDuplicate, {"\x92\xC7\x89\xC1\x83t\x83@\x83" "C\x83\x8B" + kOpen + hpg + kClose + "\x82\xCD\x82\xB7\x82\xC5\x82\xC9\x83\x8A\x83X\x83g\x82\xC9\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB7\x81" "B"}},
  };
  for (const Case& c : cases) {
    kit::RecordingPrompt q;
    // The path is printed with a failure, to show which case failed.
    EXPECT_EQ(t.AddLayer(c.path, q, &loader), c.status) << c.path;
    EXPECT_EQ(q.Texts(), c.texts) << c.path;
  }

  // A stored high byte of 0x80 or more: the reader's message, then ours.
  kit::RecordingPrompt q;
  EXPECT_EQ(t.AddLayer(high, q, &loader), kRefused);
  // The reader tells its own message first; AddLayer then adds the general one.
  ASSERT_EQ(q.shown.size(), 2u);
  EXPECT_EQ(q.shown[1].text, "\x97\x5C\x8A\xFA\x82\xB5\x82\xC8\x82\xA2\x83G\x83\x89\x81[\x82\xAA\x94\xAD\x90\xB6\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81" "B");
  // None of the refusals, and not the shortcut either, added a layer.
  EXPECT_EQ(t.count(), 5);
}

TEST(AddLayer, DuplicateTestIsTrimmedAndCaseBlind) {
  TempDir dir;
  dir.Write("a.hpg", Hpg(1, 2));
  dir.Write("B.PNG", "png");
  LayerTable t;
  kit::RecordingPrompt p;
  ASSERT_EQ(t.AddLayer(dir.Path("a.hpg"), p, nullptr), kAdded);
  ASSERT_EQ(t.AddLayer(dir.Path("B.PNG"), p, nullptr), kAdded);
  // The stored path is compared trimmed and lower-cased with the new one.
  t.at(0).path += " ";
  std::string upper = dir.Path("a.hpg");
  // Replaces the final five characters, the file name, with its upper-case form.
  upper.replace(upper.size() - 5, 5, "A.HPG");
  // The file must exist, since AddLayer checks existence before it looks for duplicates.
  dir.Write("A.HPG", Hpg(1, 2));  // the same file where names ignore case
  EXPECT_EQ(t.AddLayer(upper, p, nullptr), kDuplicate);
  std::string lower = dir.Path("b.png");
  dir.Write("b.png", "png");
  EXPECT_EQ(t.AddLayer(lower, p, nullptr), kDuplicate);
  EXPECT_EQ(t.count(), 2);
}

TEST(AddLayer, FiftyLayersThenEveryFurtherFileIsRefused) {
  TempDir dir;
  LayerTable t;
  kit::RecordingPrompt p;
  for (int i = 0; i < LayerTable::kMaxLayers; ++i) {
    ASSERT_EQ(t.AddLayer(dir.Write("l" + std::to_string(i) + ".bmp", "bmp"), p, nullptr), kAdded);
  }
  EXPECT_TRUE(p.shown.empty());
  // The missing file is included to show that the limit check comes before the existence check.
  for (const char* name : {"x.bmp", "y.hpg", "missing.png"}) {
    std::string path = name == std::string("missing.png") ? dir.Path(name) : dir.Write(name, "b");
    kit::RecordingPrompt q;
    EXPECT_EQ(t.AddLayer(path, q, nullptr), kTableFull);
    // 対象ファイルが 50件を超えています。 / 以下のファイルは追加されませんでした。 / 『path』
    EXPECT_EQ(q.Texts(), std::vector<std::string>{
        "\x91\xCE\x8F\xDB\x83t\x83@\x83" "C\x83\x8B\x82\xAA 50\x8C\x8F\x82\xF0\x92\xB4\x82\xA6\x82\xC4\x82\xA2\x82\xDC\x82\xB7\x81" "B\r\n"
        "\x88\xC8\x89\xBA\x82\xCC\x83t\x83@\x83" "C\x83\x8B\x82\xCD\x92\xC7\x89\xC1\x82\xB3\x82\xEA\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81" "B\r\n" +
        kOpen + path + kClose});
  }
  EXPECT_EQ(t.count(), LayerTable::kMaxLayers);
}

std::vector<std::string> Names(const LayerTable& t) {
  std::vector<std::string> out;
  for (int i = 0; i < t.count(); ++i) out.push_back(t.at(i).path);
  return out;
}

// Real files are needed to pass AddLayer; the paths are then replaced by single letters so the
// orders read plainly.
LayerTable Abcd() {
  LayerTable t;
  TempDir dir;
  kit::RecordingPrompt p;
  for (const char* n : {"a.bmp", "b.bmp", "c.bmp", "d.bmp"}) t.AddLayer(dir.Write(n, "b"), p, nullptr);
  for (int i = 0; i < t.count(); ++i) t.at(i).path = std::string(1, static_cast<char>('a' + i));
  return t;
}

TEST(LayerTable, MovesRemoveAndClear) {
  using V = std::vector<std::string>;
  LayerTable t = Abcd();
  // b moves from index 1 to the end, index 3.
  EXPECT_EQ(t.MoveToFront(1), 3);
  EXPECT_EQ(Names(t), (V{"a", "c", "d", "b"}));
  EXPECT_EQ(t.MoveToBack(2), 0);
  EXPECT_EQ(Names(t), (V{"d", "a", "c", "b"}));
  EXPECT_EQ(t.MoveForward(0), 1);
  EXPECT_EQ(Names(t), (V{"a", "d", "c", "b"}));
  EXPECT_EQ(t.MoveForward(3), 3);  // already in front
  EXPECT_EQ(t.MoveBackward(3), 2);
  EXPECT_EQ(Names(t), (V{"a", "d", "b", "c"}));
  EXPECT_EQ(t.MoveBackward(0), 0);  // already at the back
  // An invalid index is returned unchanged and nothing moves.
  EXPECT_EQ(t.MoveToFront(-1), -1);  // no current layer
  t.Remove(1);
  EXPECT_EQ(Names(t), (V{"a", "b", "c"}));
  // Removing an index beyond count() does nothing.
  t.Remove(7);
  EXPECT_EQ(t.count(), 3);
  t.Clear();
  EXPECT_EQ(t.count(), 0);
  EXPECT_THROW(t.at(0), std::out_of_range);
}

TEST(LayerTable, ShiftSelectedLayers) {
  LayerTable t = Abcd();
  kit::RecordingPrompt p;
  // An empty selection returns -1 and tells exactly one message.
  EXPECT_EQ(t.ShiftLayers({}, 5, 5, p), -1);
  EXPECT_EQ(p.Texts(), std::vector<std::string>{
      "\x83\x8C\x83" "C\x83\x84\x81[\x82\xAA\x91I\x91\xF0\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1\x81" "B"});
  EXPECT_FALSE(t.AnyChanged());

  // Setting x0 as well keeps layer 3 unchanged until the shift.
  t.at(3).x = 32760;
  t.at(3).x0 = 32760;
  // Only layers 1 and 3 move; layers 0 and 2 keep their offsets.
  EXPECT_EQ(t.ShiftLayers({1, 3}, 10, -4, p), 0);
  EXPECT_EQ(t.at(0).x, 0);
  EXPECT_EQ(t.at(1).x, 10);
  EXPECT_EQ(t.at(1).y, -4);  // below 0 is allowed here; the apply refuses it
  // 32760 + 10 would be 32770, so the result is held at 32767.
  EXPECT_EQ(t.at(3).x, 32767);  // saturates
  EXPECT_TRUE(t.at(1).Changed());
  EXPECT_FALSE(t.at(2).Changed());
  EXPECT_TRUE(t.AnyChanged());
}

TEST(LayerTable, ListLines) {
  LayerTable t = Abcd();
  t.at(1).hidden = 1;
  t.at(2).opaque = 1;
  // With both flags 0 the same mark appears twice, followed by the path.
  EXPECT_EQ(t.ListLine(0), "\x81\x9B \x81\x9B a");
  EXPECT_EQ(t.ListLine(1), "\x81~ \x81\x9B b");
  EXPECT_EQ(t.ListLine(2), "\x81\x9B \x81~ c");
}

TEST(OffsetFromText, RoundsAndSaturates) {
  EXPECT_EQ(OffsetFromText("123"), 123);
  // Text with no leading number gives 0.
  EXPECT_EQ(OffsetFromText(""), 0);
  EXPECT_EQ(OffsetFromText("-7"), -7);
  // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(OffsetFromText("2.5"), 2);
  EXPECT_EQ(OffsetFromText("3.5"), 4);
  EXPECT_EQ(OffsetFromText("40000"), 32767);
  // A value far beyond 16 bits still saturates rather than wrapping.
  EXPECT_EQ(OffsetFromText("99999999999999999999"), 32767);
  EXPECT_EQ(OffsetFromText("-40000"), -32768);
}

}  // namespace
}  // namespace spotsmith
