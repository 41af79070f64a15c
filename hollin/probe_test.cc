/*
 * Checks the three probe.h helpers on plain numbers and buffers, with no window involved.
 */
#include "probe.h"

#include <gtest/gtest.h>

namespace {

// Twips per pixel is inexact at most DPIs; the way back must still land on the pixel.
TEST(ProbePoint, IsThePixelAboveAndLeftOfTheCorner) {
  // DPIs such as 110 or 175 make 1440/dpi inexact, so the round trip relies on the rounding to
  // land on a whole pixel.
  for (int dpi : {96, 120, 144, 168, 192, 72, 100, 110, 125, 175}) {
    for (long edge : {0L, 1L, 7L, 99L, 640L, 1279L, 2999L, -1L, -1920L, 32767L}) {
      // The top is edge + 3, so x and y are checked with different values; negative edges are
      // covered too.
      hollin::Point p = hollin::ProbePoint(edge, edge + 3, dpi, dpi);
      EXPECT_EQ(p.x, edge - 1) << "dpi " << dpi << " left " << edge;
      EXPECT_EQ(p.y, edge + 2) << "dpi " << dpi << " top " << edge + 3;
    }
  }
  // Different DPIs on the two axes still give (-1, -1) from the origin.
  hollin::Point corner = hollin::ProbePoint(0, 0, 96, 144);
  EXPECT_EQ(corner.x, -1);
  EXPECT_EQ(corner.y, -1);
}

TEST(HandleText, IsHexInCapitalsWithoutPrefixOrLeadingZeros) {
  struct Case {
    uint64_t handle;
    const char* text;
  } const cases[] = {
      {0, "0"},          {0x1, "1"},           {0xA, "A"},
      {0x10, "10"},      {0x2003E, "2003E"},   {0xDEADBEEF, "DEADBEEF"},
      {0x1FFFFFFFF, "1FFFFFFFF"},              {~uint64_t(0), "FFFFFFFFFFFFFFFF"},
  };
  for (const Case& c : cases) EXPECT_EQ(hollin::HandleText(c.handle), c.text);
}

TEST(ClassText, StopsAtTheFirstNul) {
  char buffer[hollin::kClassBufferSize] = {};
  EXPECT_EQ(hollin::ClassText(buffer, sizeof buffer), "");
  // 127 characters followed by the zeroed 128th byte: the longest name the buffer holds.
  std::string name(127, 'c');
  name.copy(buffer, name.size());
  EXPECT_EQ(hollin::ClassText(buffer, sizeof buffer), name);
  const char with_tail[] = {'A', 'b', '\0', 'z', 'z'};
  EXPECT_EQ(hollin::ClassText(with_tail, sizeof with_tail), "Ab");
  // Without a NUL the whole given size is taken.
  const char unterminated[] = {'x', 'y', 'z'};
  EXPECT_EQ(hollin::ClassText(unterminated, sizeof unterminated), "xyz");
}

}  // namespace
