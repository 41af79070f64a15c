// The preview's fitting rule and the picture dialog's filter list.
#include <gtest/gtest.h>

#include "picture_filter.h"
#include "preview_fit.h"

namespace sprigwell {
namespace {

// place is nullopt where FitPreview must return nothing.
struct FitCase {
  const char* what;
  int width, height, area_width, area_height;
  double aspect;
  std::optional<PreviewPlace> place;
};

TEST(FitPreview, Table) {
  // For the tall case, 200*400/100 = 800, which is more than 150, so width = 150*100/400 = 37 and
  // left = (200-37)/2 = 81.
  const FitCase cases[] = {
      {"wide: full width, centred down", 400, 100, 200, 150, 1.0, PreviewPlace{0, 50, 200, 50}},
      {"tall: full height, width by integer division", 100, 400, 200, 150, 1.0, PreviewPlace{81, 0, 37, 150}},
      {"exactly the area's height is not too tall", 4, 3, 200, 150, 1.0, PreviewPlace{0, 0, 200, 150}},
      {"aspect 2 doubles the height", 400, 100, 200, 150, 2.0, PreviewPlace{0, 25, 200, 100}},
      {"aspect after the division, fraction dropped", 300, 100, 200, 150, 0.5, PreviewPlace{0, 58, 200, 33}},
      {"aspect 1.5 truncates 99", 3, 2, 100, 100, 1.5, PreviewPlace{0, 0, 100, 99}},
      {"too tall through the aspect: no aspect in the width", 201, 100, 200, 150, 2.0,
       PreviewPlace{-50, 0, 301, 150}},
      {"odd margins drop the half", 10, 10, 101, 51, 1.0, PreviewPlace{25, 0, 51, 51}},
      {"empty area", 10, 10, 0, 0, 1.0, PreviewPlace{0, 0, 0, 0}},
      {"zero width lays out nothing", 0, 10, 200, 150, 1.0, std::nullopt},
      {"zero height lays out nothing", 10, 0, 200, 150, 1.0, std::nullopt},
  };
  for (const FitCase& c : cases) {
    const auto place = FitPreview(c.width, c.height, c.area_width, c.area_height, c.aspect);
    // The check fails here when only one of the two has a value, so the dereferences below are
    // only reached when both do.
    ASSERT_EQ(c.place.has_value(), place.has_value()) << c.what;
    if (!place) continue;
    EXPECT_EQ(c.place->left, place->left) << c.what;
    EXPECT_EQ(c.place->top, place->top) << c.what;
    EXPECT_EQ(c.place->width, place->width) << c.what;
    EXPECT_EQ(c.place->height, place->height) << c.what;
  }
}

TEST(PictureFilter, AllPatternsFirstThenEachPair) {
  // These bytes must equal texts::kAllSupported, which PictureFilter puts first.
  const std::string all = "\x91\x53\x83\x54\x83\x7C\x81\x5B\x83\x67\x83\x74\x83\x40\x83\x43\x83\x8B";
  using namespace std::string_literals;
  // The s suffix makes a std::string that keeps the embedded NULs, which a plain literal would
  // stop at.
  EXPECT_EQ(all + "\0*.hpg;*.bmp;*.dib\0HPG picture\0*.hpg\0Bitmap\0*.bmp;*.dib\0\0"s,
            PictureFilter({{"*.hpg", "HPG picture"}, {"*.bmp;*.dib", "Bitmap"}}));
  EXPECT_EQ("", PictureFilter({}));
}

TEST(PictureFilter, InitialNameCutAtTheFirstAmpersand) {
  EXPECT_EQ("C:\\pics\\a", InitialPictureName("C:\\pics\\a&b&c.bmp"));
  EXPECT_EQ("C:\\pics\\ab.bmp", InitialPictureName("C:\\pics\\ab.bmp"));
  // An "&" at position 0 leaves an empty name.
  EXPECT_EQ("", InitialPictureName("&x.bmp"));
}

}  // namespace
}  // namespace sprigwell
