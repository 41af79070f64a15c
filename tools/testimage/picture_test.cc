/*
 * Checks that each encoder's output decodes back to the same size, depth and pixels, that the
 * offsets land at their header positions, and that damaged or foreign bytes are refused with a
 * reason.
 */
#include "picture.h"

#include <gtest/gtest.h>

namespace standin {
namespace {

TEST(Picture, RoundTrips) {
  // For a 13x7 picture the corner square has side 1, so its colour should occur exactly once.
  Picture p = Pattern(13, 7, 3);
  struct {
    const char* name;
    std::string bytes;
    int depth;
  } cases[] = {
      {"hpg", EncodeHpg(p, 300, 5), 24},
      {"gao", EncodeGao(p, 300, 5), 32},
      {"bmp", EncodeBmp(p), 24},
      {"png", EncodePng(p), 32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Picture q;
    std::string error;
    ASSERT_TRUE(Decode(c.bytes, &q, &error)) << error;
    EXPECT_EQ(q.width, 13);
    EXPECT_EQ(q.height, 7);
    EXPECT_EQ(q.depth, c.depth);
    // Exact equality holds for BMP too, since the pattern's alpha is all 255 and decoding a
    // 3-channel source to 4 channels fills alpha with 255.
    EXPECT_EQ(q.rgba, p.rgba);
  }
  std::string hpg = EncodeHpg(p, 300, 5);
  EXPECT_EQ(hpg.substr(0, 2), "HP");
  EXPECT_EQ(hpg.substr(38, 2), std::string("\x2C\x01", 2));
  EXPECT_EQ(hpg.substr(42, 2), std::string("\x05\x00", 2));
  std::string gao = EncodeGao(p, 640, 1);
  EXPECT_EQ(gao.substr(36, 3), "GAO");
  EXPECT_EQ(gao.substr(56, 2), std::string("\x80\x02", 2));
  EXPECT_EQ(gao.substr(60, 2), std::string("\x01\x00", 2));
  // The corner colour fills the lower-left square and nothing else.
  uint32_t corner = p.At(0, 6);
  int count = 0;
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x) count += p.At(x, y) == corner;
  EXPECT_EQ(count, 1);
}

TEST(Picture, RejectsDamagedData) {
  Picture p = Pattern(4, 4, 0);
  std::string hpg = EncodeHpg(p, 0, 0);
  std::string huge = hpg;
  huge[5] = '\x7F';  // width far beyond the limit
  std::string zero = hpg;
  // Clearing the low byte of width 4 makes the width 0, below the minimum.
  zero[4] = '\0';
  // The cases fail in different ways: one byte short of the pixels, an oversized width, a zero
  // width, GAO cut to 70 of its 126 bytes, BMP and PNG cut short near their start, empty input,
  // and an unknown magic.
  const std::string cases[] = {hpg.substr(0, hpg.size() - 1), huge, zero, EncodeGao(p, 0, 0).substr(0, 70),
                               EncodeBmp(p).substr(0, 40), EncodePng(p).substr(0, 30), "", "XYZ"};
  for (const std::string& c : cases) {
    Picture q;
    std::string error;
    EXPECT_FALSE(Decode(c, &q, &error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace standin
