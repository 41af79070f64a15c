/*
 * Tests the keystroke and arrow rules for editing offsets. It checks which keys the offset and
 * shift boxes accept and the text each key leaves behind. It also checks how far an arrow moves a
 * box value or the picture, and how Moved saturates. Finally it checks how LayerDrag keeps the
 * pointer's distance from the layer across moves. Each key case gives the box text, the selection
 * as begin and end, the key and the expected text, and a null expectation means the key is
 * refused.
 */
#include "offset_edit.h"

#include <gtest/gtest.h>

namespace spotsmith {
namespace {

struct KeyCase {
  const char* text;
  size_t begin, end;
  char key;
  const char* after;  // null: refused
};

// An offset box takes only digits and backspace. A key whose result would read above 32767 is
// refused outright rather than clamped, so "3276" plus '8' gives no value at all.
TEST(OffsetBoxKey, DigitsAndBackspaceUpTo32767) {
  const KeyCase cases[] = {
      {"12", 2, 2, '3', "123"},
      {"12", 0, 0, '9', "912"},
      {"12", 2, 2, 'a', nullptr},
      {"12", 2, 2, '-', nullptr},
      {"12", 2, 2, '.', nullptr},
      {"12", 2, 2, ' ', nullptr},
      {"12", 2, 2, kBackspace, "1"},
      {"12", 1, 1, kBackspace, "2"},
      {"", 0, 0, kBackspace, ""},
      {"1234", 1, 3, kBackspace, "14"},  // a selection goes whole
      {"3276", 4, 4, '7', "32767"},
      {"3276", 4, 4, '8', nullptr},      // 32768: the box keeps its text
      {"32767", 5, 5, '0', nullptr},
      {"2767", 0, 0, '4', nullptr},      // 42767
      {"99999", 0, 5, '5', "5"},         // typing over the whole text
      {"00000", 5, 5, '1', "000001"},    // leading zeros do not count
      {"-5", 2, 2, '1', "-51"},          // a negative offset the arrows left
  };
  for (const KeyCase& c : cases) {
    auto got = OffsetBoxKey(c.text, c.begin, c.end, c.key);
    // The key is traced as a number because a control key such as kBackspace need not print as a
    // visible character.
    SCOPED_TRACE(std::string(c.text) + " key " + std::to_string(int{c.key}));
    if (c.after == nullptr) {
      EXPECT_FALSE(got.has_value());
    } else {
      // ASSERT ends this case before *got could dereference an empty optional.
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(*got, c.after);
    }
  }
}

// The shift box also takes '-', which replaces the whole text with a lone minus. Its digits are
// read with saturation, so a long digit string is still accepted.
TEST(ShiftBoxKey, MinusEmptiesTheBoxAndStandsAlone) {
  const KeyCase cases[] = {
      {"123", 3, 3, '-', "-"},
      {"-", 1, 1, '-', "-"},
      {"-", 1, 1, '5', "-5"},
      {"-5", 2, 2, kBackspace, "-"},
      {"12", 2, 2, 'x', nullptr},
      {"12", 2, 2, '+', nullptr},
      {"99999", 5, 5, '9', "999999"},  // read with saturation, never refused
  };
  for (const KeyCase& c : cases) {
    auto got = ShiftBoxKey(c.text, c.begin, c.end, c.key);
    SCOPED_TRACE(c.text);
    if (c.after == nullptr) {
      EXPECT_FALSE(got.has_value());
    } else {
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(*got, c.after);
    }
  }
}

TEST(ArrowSteps, BoxesAndPicture) {
  EXPECT_EQ(BoxStep(Arrow::kUp, false), 1);
  EXPECT_EQ(BoxStep(Arrow::kDown, false), -1);
  EXPECT_EQ(BoxStep(Arrow::kUp, true), 10);
  EXPECT_EQ(BoxStep(Arrow::kDown, true), -10);
  // Left and right have no meaning for a box value, so BoxStep gives 0 even with shift.
  EXPECT_EQ(BoxStep(Arrow::kLeft, true), 0);
  const struct {
    Arrow arrow;
    bool shift;
    int dx, dy;
  } cases[] = {{Arrow::kLeft, false, -1, 0}, {Arrow::kRight, false, 1, 0}, {Arrow::kUp, false, 0, -1},
               {Arrow::kDown, false, 0, 1},  {Arrow::kLeft, true, -10, 0}, {Arrow::kRight, true, 10, 0},
               {Arrow::kUp, true, 0, -10},   {Arrow::kDown, true, 0, 10}};
  // PictureStep follows screen axes, so up is negative y, and shift makes each step ten.
  for (const auto& c : cases) {
    Step s = PictureStep(c.arrow, c.shift);
    EXPECT_EQ(s.dx, c.dx);
    EXPECT_EQ(s.dy, c.dy);
  }
  EXPECT_EQ(Moved(5, -10), -5);  // below 0 is allowed; the apply refuses it
  // Moved saturates at the int16_t limits: 32767 + 10 stays 32767, and -32768 - 1 stays -32768.
  EXPECT_EQ(Moved(32767, 10), 32767);
  EXPECT_EQ(Moved(-32768, -1), -32768);
}

TEST(LayerDrag, KeepsTheDistanceOfTheFirstMove) {
  LayerDrag drag;
  int16_t x = 100, y = 50;
  drag.Move(130, 70, &x, &y);  // grabs the layer 30, 20 inside
  EXPECT_TRUE(drag.active());
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
  // The recorded distance of 30, 20 turns pointer 140, 60 into 140 - 30 = 110 and 60 - 20 = 40.
  drag.Move(140, 60, &x, &y);
  EXPECT_EQ(x, 110);
  EXPECT_EQ(y, 40);
  // Pointer 10, 5 gives 10 - 30 = -20 and 5 - 20 = -15, so the layer may go negative.
  drag.Move(10, 5, &x, &y);
  EXPECT_EQ(x, -20);
  EXPECT_EQ(y, -15);
  drag.End();
  drag.Move(0, 0, &x, &y);  // a new drag records a new distance
  EXPECT_EQ(x, -20);
  // The new distance is 0 - (-20) = 20 and 0 - (-15) = 15, so pointer 1, 1 gives -19, -14.
  drag.Move(1, 1, &x, &y);
  EXPECT_EQ(x, -19);
  EXPECT_EQ(y, -14);
}

}  // namespace
}  // namespace spotsmith
