/*
 * Tests composition on small pictures written as rows of letters: FromRows turns each letter into
 * a grey pixel and ToRows reads back the low byte, with '.' standing for 0. Fixture adds each
 * layer through LayerTable::AddLayer with a loader that puts the picture on the shelf and records
 * its size and corner colour, then sets the layer's offset. The tests cover corner transparency,
 * opaque, hidden and clipped layers, draw order, composing from a middle layer, and shelf slots.
 */
#include "composer.h"

#include <gtest/gtest.h>

#include "test_util.h"

namespace spotsmith {
namespace {

// Rows of one-letter pixels: '.' background, letters stand for colours.
uint32_t Colour(char c) { return c == '.' ? 0x000000u : 0x010101u * static_cast<uint32_t>(c); }

Pixels FromRows(const std::vector<std::string>& rows) {
  Pixels p(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) p.Row(y)[x] = Colour(rows[y][x]);
  return p;
}

std::vector<std::string> ToRows(const Pixels& p) {
  std::vector<std::string> rows;
  for (int y = 0; y < p.height; ++y) {
    std::string r;
    for (int x = 0; x < p.width; ++x) r += p.At(x, y) == 0 ? '.' : static_cast<char>(p.At(x, y) & 0xFF);
    rows.push_back(r);
  }
  return rows;
}

struct Fixture {
  LayerTable table;
  PictureShelf shelf;
  kit::RecordingPrompt prompt;
  imagekit::testing::TempDir dir;

  // Adds a PNG-named layer (no header to read) holding `rows`.
  LayerEntry& Add(const std::string& name, const std::vector<std::string>& rows, int x, int y) {
    // AddLayer calls Load for the new entry, which fills in width, height, corner colour and the
    // shelf slot; the file written only needs to exist.
    struct Loader : PictureLoader {
      Fixture* f;
      Pixels p;
      void Load(LayerEntry* e) override {
        e->width = p.width;
        e->height = p.height;
        e->corner = CornerColour(p);
        e->slot = f->shelf.Put(p);
      }
    } loader;
    loader.f = this;
    loader.p = FromRows(rows);
    EXPECT_EQ(table.AddLayer(dir.Write(name, "x"), prompt, &loader), kAdded);
    LayerEntry& e = table.at(table.count() - 1);
    e.x = static_cast<int16_t>(x);
    e.y = static_cast<int16_t>(y);
    return e;
  }
};

TEST(ComposeLayers, TableOrderCornerTransparencyOpaqueHiddenAndClipping) {
  Fixture f;
  // Every pixel equals the corner colour, so this layer draws nothing unless it is opaque.
  f.Add("back.png", {"aaaaaa", "aaaaaa", "aaaaaa", "aaaaaa"}, 0, 0);  // corner a, but all a: nothing drawn
  f.Add("b.png", {"bbb", "bzb", "zbb"}, 1, 0);                        // corner z: z is clear
  f.Add("c.png", {"cc", "cc"}, 4, 2).opaque = 1;                      // runs off the right edge
  f.Add("hidden.png", {"hh", "hh"}, 0, 0).hidden = 1;
  // The lower-left pixel is d, so d is clear: of the one visible column, row 2 shows nothing and
  // row 3 shows e at canvas x 0.
  f.Add("d.png", {"dd", "de"}, -1, 2);                                // corner d: cut at the left

  Pixels canvas(5, 4, 0x123456);
  // The canvas starts at 0x123456, but ComposeLayers refills it with background 0 first.
  ComposeLayers(f.table, f.shelf, 0, &canvas);
  EXPECT_EQ(ToRows(canvas), (std::vector<std::string>{
                                ".bbb.",
                                ".b.b.",
                                "..bbc",
                                "e...c",
                            }));

  f.table.at(0).opaque = 1;  // the all-a layer now covers what was empty
  ComposeLayers(f.table, f.shelf, 0, &canvas);
  EXPECT_EQ(ToRows(canvas), (std::vector<std::string>{
                                "abbba",
                                "ababa",
                                "aabbc",
                                "eaaac",
                            }));
}

TEST(ComposeLayers, OrderDecidesWhatIsInFront) {
  Fixture f;
  f.Add("one.png", {"pp", "pq"}, 0, 0).opaque = 1;
  f.Add("two.png", {"rr", "rs"}, 1, 0).opaque = 1;
  Pixels canvas(3, 2);
  ComposeLayers(f.table, f.shelf, 0, &canvas);
  EXPECT_EQ(ToRows(canvas), (std::vector<std::string>{"prr", "prs"}));
  // After MoveToBack(1), layer two is drawn first and layer one's opaque pixels cover its left
  // column.
  f.table.MoveToBack(1);
  ComposeLayers(f.table, f.shelf, 0, &canvas);
  EXPECT_EQ(ToRows(canvas), (std::vector<std::string>{"ppr", "pqs"}));
}

TEST(ComposeLayers, FromALayerOverTheOnesBelowIsTheWhole) {
  Fixture f;
  f.Add("one.png", {"pq", "pp"}, 0, 0);
  f.Add("two.png", {"rs", "rr"}, 1, 0);
  f.Add("three.png", {"tt", "uu"}, 1, 1).opaque = 1;
  Pixels whole(3, 2), below(3, 2);
  ComposeLayers(f.table, f.shelf, 0, &whole);
  ComposeLayers(f.table, f.shelf, 0, &below);
  // For each split point, a copy cut down to the first `first` layers is composed, then
  // ComposeLayersFrom draws the rest on top, and the result must equal composing the whole table.
  for (int first = 0; first <= 3; ++first) {
    LayerTable lower = f.table;
    while (lower.count() > first) lower.Remove(lower.count() - 1);
    Pixels canvas(3, 2);
    ComposeLayers(lower, f.shelf, 0, &canvas);
    ComposeLayersFrom(f.table, f.shelf, first, &canvas);
    EXPECT_EQ(ToRows(canvas), ToRows(whole)) << first;
  }
}

TEST(PictureShelf, SlotsAndCornerColour) {
  PictureShelf shelf;
  int16_t a = shelf.Put(Pixels(1, 1, 1));
  int16_t b = shelf.Put(Pixels(2, 1, 2));
  EXPECT_NE(a, 0);
  EXPECT_NE(a, b);
  shelf.Drop(a);
  EXPECT_EQ(shelf.Get(a), nullptr);
  ASSERT_NE(shelf.Get(b), nullptr);
  EXPECT_EQ(shelf.Get(b)->width, 2);
  Pixels p(2, 2, 0x00112233);
  p.Row(1)[0] = 0x00AABBCC;  // lower-left
  // The lower-left pixel 0x00AABBCC comes back with red and blue swapped as 0x00CCBBAA.
  EXPECT_EQ(CornerColour(p), 0x00CCBBAAu);
  EXPECT_EQ(CornerColour(Pixels()), 0u);
}

}  // namespace
}  // namespace spotsmith
