/*
 * Decodes EncodePng output with stb_image, an independent PNG reader, and compares every pixel. It
 * also checks that mismatched buffers throw and that an unwritable path is reported.
 */
#include "png_writer.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace {

// Bytes vary with x and y and wrap through uint8_t, so a swapped row, column or channel shows up
// as a mismatch.
std::vector<uint8_t> Pattern(int w, int h) {
  std::vector<uint8_t> rgb;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      rgb.push_back(uint8_t(x * 37 + y));
      rgb.push_back(uint8_t(y * 11));
      rgb.push_back(uint8_t((x ^ y) * 5));
    }
  return rgb;
}

// An independent decoder must give back every pixel, for odd sizes too.
TEST(PngWriter, DecodesToTheSamePixels) {
  for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {17, 9}, {300, 200}}) {
    std::vector<uint8_t> rgb = Pattern(w, h);
    std::vector<uint8_t> png = wintest::EncodePng(w, h, rgb);
    int dw = 0, dh = 0, channels = 0;
    // The last argument asks for three channels; channels reports what the file itself holds.
    uint8_t* pixels = stbi_load_from_memory(png.data(), int(png.size()), &dw, &dh, &channels, 3);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    EXPECT_EQ(dw, w);
    EXPECT_EQ(dh, h);
    EXPECT_EQ(channels, 3);
    EXPECT_EQ(std::vector<uint8_t>(pixels, pixels + rgb.size()), rgb) << w << "x" << h;
    stbi_image_free(pixels);
  }
}

TEST(PngWriter, RefusesAMismatchedBuffer) {
  EXPECT_THROW(wintest::EncodePng(2, 2, std::vector<uint8_t>(11)), std::invalid_argument);
  // Zero width throws even though the empty buffer matches 0 * 2 * 3.
  EXPECT_THROW(wintest::EncodePng(0, 2, {}), std::invalid_argument);
}

TEST(PngWriter, ReportsAnUnwritablePath) {
  std::string error;
  // The folder does not exist, so fopen fails and the message must contain the path.
  EXPECT_FALSE(wintest::WritePng("no-such-folder/x/y.png", 1, 1, {1, 2, 3}, &error));
  EXPECT_NE(error.find("no-such-folder/x/y.png"), std::string::npos);
}

}  // namespace
