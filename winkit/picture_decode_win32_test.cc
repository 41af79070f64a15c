/*
 * Writes a generated 37x21 picture as BMP and as PNG into a temporary folder, decodes each file
 * and checks its size, depth, every pixel (against the source without its high byte) and the DIB
 * made from it. Afterwards it checks that a non-image file and a missing file both fail.
 * OleInitialize provides the COM that DecodePicture needs.
 */
#include "picture_decode_win32.h"

#include <gtest/gtest.h>
#include <ole2.h>

#include "picture.h"
#include "wintest.h"

namespace winkit {
namespace {

TEST(DecodePicture, BmpAndPngGiveTheirPixelsTopDown) {
  OleInitialize(nullptr);
  wintest::TempFolder dir;
  standin::Picture p = standin::Pattern(37, 21, 5);  // odd width: padded BMP rows
  for (const std::string name : {"p.bmp", "p.png"}) {
    SCOPED_TRACE(name);
    const std::string path =
        dir.Write(name, name == "p.bmp" ? standin::EncodeBmp(p) : standin::EncodePng(p));
    DecodedPicture d;
    ASSERT_TRUE(DecodePicture(path, &d));
    ASSERT_EQ(d.width, 37);
    ASSERT_EQ(d.height, 21);
    EXPECT_GE(d.depth, 24);
    int wrong = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if (d.pixels[static_cast<size_t>(y) * 37 + x] != (p.At(x, y) & 0xFFFFFF)) ++wrong;
    EXPECT_EQ(wrong, 0);
    HBITMAP dib = PictureToDib(d);
    ASSERT_NE(dib, nullptr);
    BITMAP bm{};
    GetObjectA(dib, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 37);
    EXPECT_EQ(bm.bmBitsPixel, 32);
    DeleteObject(dib);
  }
  DecodedPicture none;
  EXPECT_FALSE(DecodePicture(dir.Write("x.png", "not a picture"), &none));
  EXPECT_FALSE(DecodePicture(dir.path() + "missing.bmp", &none));
  // After two failures, none is still empty, because DecodePicture clears its output before
  // anything can fail.
  EXPECT_EQ(none.width, 0);
  OleUninitialize();
}

}  // namespace
}  // namespace winkit
