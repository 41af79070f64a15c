/*
 * Scales a picture into its area. It fills the full width unless the height at that width, scaled
 * by the aspect and truncated, exceeds the area; then it fills the full height. The picture is
 * centred, with odd margins rounded toward zero.
 */
#include "preview_fit.h"

#include <cstdint>

namespace sprigwell {

std::optional<PreviewPlace> FitPreview(int width, int height, int area_width, int area_height, double aspect) {
  if (width == 0 || height == 0) return std::nullopt;
  // Integer steps: the height at full width, then the aspect factor, fraction dropped.
  const std::int64_t at_full_width = std::int64_t{area_width} * height / width;
  // For a 300x100 picture in a 200x150 area with aspect 0.5: 200*100/300 = 66, and 66*0.5 = 33
  // after truncation. The place is then 200x33, with top (150-33)/2 = 58.
  const auto h = static_cast<std::int64_t>(static_cast<double>(at_full_width) * aspect);
  PreviewPlace place;
  if (h > area_height) {
    // The width comes from the height alone, with no aspect. For 201x100 with aspect 2 the width
    // is 150*201/100 = 301, so left is (200-301)/2 = -50.
    place.width = static_cast<int>(std::int64_t{area_height} * width / height);
    place.height = area_height;
  } else {
    place.width = area_width;
    place.height = static_cast<int>(h);
  }
  place.left = (area_width - place.width) / 2;
  place.top = (area_height - place.height) / 2;
  return place;
}

}  // namespace sprigwell
