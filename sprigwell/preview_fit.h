// Where the preview pane puts a picture: scaled to fit its picture area.
#pragma once

#include <optional>

namespace sprigwell {

struct PreviewPlace {
  int left = 0, top = 0;  // margins inside the picture area
  int width = 0, height = 0;
  bool operator==(const PreviewPlace&) const = default;
};

// A picture of width x height (pixel aspect ratio `aspect`, horizontal over
// vertical) in an area of area_width x area_height; nothing when either picture
// size is 0.
std::optional<PreviewPlace> FitPreview(int width, int height, int area_width, int area_height, double aspect);

}  // namespace sprigwell
