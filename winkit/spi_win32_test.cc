// The picture plug-in's call table: the packed structure has the layout plug-ins expect.
#include "spi_win32.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace winkit::spi {
namespace {

TEST(Spi, PictureInfoIsPacked) {
  EXPECT_EQ(offsetof(PictureInfo, left), 0u);
  EXPECT_EQ(offsetof(PictureInfo, top), 4u);
  EXPECT_EQ(offsetof(PictureInfo, width), 8u);
  EXPECT_EQ(offsetof(PictureInfo, height), 12u);
  EXPECT_EQ(offsetof(PictureInfo, x_density), 16u);
  EXPECT_EQ(offsetof(PictureInfo, y_density), 18u);
  EXPECT_EQ(offsetof(PictureInfo, colorDepth), 20u);
  EXPECT_EQ(offsetof(PictureInfo, hInfo), 22u);
  EXPECT_EQ(sizeof(PictureInfo), 22u + sizeof(HLOCAL));
}

}  // namespace
}  // namespace winkit::spi
