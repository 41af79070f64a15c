/*
 * Keeps the region editing state and turns mouse and button events into RegionReaction values for
 * the window. A rectangle or circle uses points 0 and 1: a left-button drag sets the start and
 * then the current end, and the release builds the text. A polygon has polygon_state_ 0 (none), 1
 * (vertices being fixed, with a loose end at index count_ that follows the pointer) or 2 (closed
 * by Decide). Once closed, each release builds the condition for the point clicked. Outline reads
 * the same points for drawing.
 */
#include "region_editor.h"

#include <cmath>

#include "texts.h"

namespace spotsmith {

const char* const kModeNames[2] = {text::kModeOffsets, text::kModeRegions};
const char* const kKindNames[3] = {text::kKindRectangle, text::kKindCircle, text::kKindPolygon};
const LineColour kLineColours[8] = {
    {text::kColourBlue, 0, 0, 255},    {text::kColourRed, 255, 0, 0},     {text::kColourGreen, 0, 255, 0},
    {text::kColourPink, 255, 0, 255},  {text::kColourCyan, 0, 255, 255},  {text::kColourYellow, 255, 255, 0},
    {text::kColourWhite, 255, 255, 255}, {text::kColourBlack, 0, 0, 0},
};

int RegionEditor::SetMode(int index) {
  if (index != 0 && index != 1) return -1;
  mode_ = static_cast<int16_t>(index);
  // Entering region mode abandons any polygon being built, but it does not reset count_.
  if (index == 1) polygon_state_ = 0;
  return 0;
}

RegionReaction RegionEditor::SetKind(RegionKind kind) {
  kind_ = kind;
  polygon_state_ = 0;
  count_ = 0;
  RegionReaction r;
  r.clear_text = true;
  r.redraw = true;
  return r;
}

RegionReaction RegionEditor::Clear() {
  polygon_state_ = 0;
  count_ = 0;
  RegionReaction r;
  r.redraw = true;
  return r;
}

RegionReaction RegionEditor::Decide() {
  RegionReaction r;
  r.redraw = true;
  if (polygon_state_ == 1) {
    polygon_state_ = 2;
    int16_t old = count_;
    // For example, vertices 0 to 2 plus the loose end give count_ 3, and Decide leaves 2, the
    // index of the last vertex.
    count_ = static_cast<int16_t>(count_ - 1);  // the loose end is dropped
    if (old < 3) count_ = 0;                    // fewer than three vertices
  }
  // While the polygon is closed and has vertices, every later Decide reports show_ready again.
  if (polygon_state_ == 2 && count_ != 0) r.show_ready = true;
  return r;
}

RegionReaction RegionEditor::MouseMove(Point p, bool left_down) {
  RegionReaction r;
  if (kind_ == RegionKind::kPolygon) {
    if (polygon_state_ == 0 && left_down) {
      polygon_state_ = 1;
      count_ = 1;
      // A drag can open a polygon too, and the loose end starts on the first vertex.
      points_[0] = p;
      points_[1] = p;
      r.clear_text = true;
      r.redraw = true;
    } else if (polygon_state_ == 1) {
      // count_ never exceeds kLastIndex, so the loose end stays inside the array.
      points_[static_cast<size_t>(count_)] = p;  // the loose end follows
      r.redraw = true;
    }
    return r;
  }
  if (!left_down) {
    dragging_ = false;
  } else if (!dragging_) {
    dragging_ = true;
    // count_ stays 0 until the pointer moves with the button still down, so a release without
    // movement gives no text.
    count_ = 0;
    points_[0] = p;
  } else {
    points_[1] = p;
    count_ = 1;
    r.redraw = true;
  }
  return r;
}

RegionReaction RegionEditor::LeftButtonUp(Point p) {
  if (kind_ == RegionKind::kPolygon) return PolygonUp(p);
  RegionReaction r;
  // Points 0 and 1 from the last drag are kept, so a later release repeats that text.
  if (count_ >= 1) r.text = kind_ == RegionKind::kRectangle ? RectangleText(points_[0], points_[1])
                                                           : CircleText(points_[0], points_[1]);
  return r;
}

RegionReaction RegionEditor::PolygonUp(Point p) {
  RegionReaction r;
  switch (polygon_state_) {
    case 0:
      polygon_state_ = 1;
      count_ = 1;
      points_[0] = p;
      points_[1] = p;
      r.clear_text = true;
      r.redraw = true;
      break;
    case 1:
      // At kLastIndex the loose end holds the last slot, so further vertices are refused and
      // count_ does not change.
      if (count_ >= kLastIndex) {
        r.refused_vertex = true;
        break;
      }
      ++count_;
      // The loose end's last position becomes a fixed vertex, and a new loose end starts at the
      // click. A click with no move in between therefore fixes the previous position.
      points_[static_cast<size_t>(count_)] = p;
      r.redraw = true;
      break;
    default:
      // Fewer than three vertices make no polygon and no text.
      if (count_ >= 2) {
        // After Decide, count_ is the index of the last vertex, so count_ + 1 vertices are taken.
        std::vector<Point> vertices(points_.begin(), points_.begin() + count_ + 1);
        r.text = PolygonText(vertices, ToInt16(p.x), ToInt16(p.y));
      }
      break;
  }
  return r;
}

RegionReaction RegionEditor::DoubleClick() {
  // A double-click ends a rectangle or circle drag but keeps its points.
  dragging_ = false;
  return {};
}

RegionOutline RegionEditor::Outline() const {
  RegionOutline o;
  // count_ 0 means nothing has been drawn yet, so the shape stays kNone.
  if (count_ < 1) return o;
  switch (kind_) {
    case RegionKind::kRectangle:
      o.shape = RegionOutline::kBox;
      o.p0 = points_[0];
      o.p1 = points_[1];
      break;
    case RegionKind::kCircle: {
      o.shape = RegionOutline::kCircle;
      o.p0 = points_[0];
      o.p1 = points_[1];
      double dx = static_cast<double>(points_[1].x) - points_[0].x;
      double dy = static_cast<double>(points_[1].y) - points_[0].y;
      o.radius = std::sqrt(dx * dx + dy * dy);
      break;
    }
    case RegionKind::kPolygon:
      o.shape = RegionOutline::kPolyline;
      o.polyline.assign(points_.begin(), points_.begin() + count_ + 1);
      // A closed polygon repeats its first vertex; while it is still open, the loose end is the
      // last point.
      if (polygon_state_ == 2) o.polyline.push_back(points_[0]);
      break;
  }
  return o;
}

}  // namespace spotsmith
