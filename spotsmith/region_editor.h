// The region state of the main picture: a rectangle or circle drawn by a drag,
// or a polygon fixed click by click and closed by the decide button. The window
// feeds it mouse events in picture pixels and acts on the returned reaction.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "region.h"

namespace spotsmith {

enum class RegionKind : int16_t { kRectangle = 0, kCircle = 1, kPolygon = 2 };

// Items of the mode, kind and line colour boxes, in list order.
extern const char* const kModeNames[2];
extern const char* const kKindNames[3];
struct LineColour {
  const char* name;
  uint8_t r, g, b;
};
extern const LineColour kLineColours[8];

// What the window does after an event.
struct RegionReaction {
  bool redraw = false;
  bool clear_text = false;             // empty the text window
  std::optional<std::string> text;     // new content of the text window (then show it)
  bool show_ready = false;             // the polygon is closed: tell how to go on
  bool refused_vertex = false;         // the point arrays are full
};

// What RedrawRegion draws over the background picture.
struct RegionOutline {
  enum Shape { kNone, kBox, kCircle, kPolyline } shape = kNone;
  Point p0, p1;                   // box corners; circle centre (p0)
  double radius = 0;              // circle
  std::vector<Point> polyline;    // polygon: consecutive points to join
};

class RegionEditor {
 public:
  static constexpr int kLastIndex = 100;  // points 0..100

  int16_t mode() const { return mode_; }
  RegionKind kind() const { return kind_; }
  int16_t count() const { return count_; }
  Point point(int i) const { return points_.at(static_cast<size_t>(i)); }
  int16_t polygon_state() const { return polygon_state_; }
  bool dragging() const { return dragging_; }

  // Mode box: 0 offsets, 1 regions (polygon state back to 0). -1 for any other
  // index (the window shows text::kBadMode); nothing changes then.
  int SetMode(int index);
  // Kind box: polygon state and count to 0, text emptied, redraw.
  RegionReaction SetKind(RegionKind kind);
  // Clear button: polygon state and count to 0, redraw.
  RegionReaction Clear();
  // Decide button.
  RegionReaction Decide();

  // Mouse on the picture in region mode.
  RegionReaction MouseMove(Point p, bool left_down);
  RegionReaction LeftButtonUp(Point p);  // a click ends with it
  RegionReaction DoubleClick();

  RegionOutline Outline() const;

 private:
  RegionReaction PolygonUp(Point p);

  int16_t mode_ = 0;
  RegionKind kind_ = RegionKind::kRectangle;
  std::array<Point, kLastIndex + 1> points_{};
  int16_t count_ = 0;
  bool dragging_ = false;
  int16_t polygon_state_ = 0;
};

}  // namespace spotsmith
