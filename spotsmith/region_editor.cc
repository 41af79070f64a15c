#include "region_editor.h"

#include <cmath>

namespace spotsmith {

// 座標変更/GAO作成, 領域計算式生成
const char* const kModeNames[2] = {
    "\x8D\xC0\x95W\x95\xCF\x8DX/GAO\x8D\xEC\x90\xAC",
    "\x97\xCC\x88\xE6\x8Cv\x8EZ\x8E\xAE\x90\xB6\x90\xAC",
};
// 矩形領域, 円形領域, 多角形領域
const char* const kKindNames[3] = {
    "\x8B\xE9\x8C`\x97\xCC\x88\xE6",
    "\x89~\x8C`\x97\xCC\x88\xE6",
    "\x91\xBD\x8Ap\x8C`\x97\xCC\x88\xE6",
};
// 青 赤 緑 桃色 水色 黄色 白 黒
const LineColour kLineColours[8] = {
    {"\x90\xC2", 0, 0, 255},          {"\x90\xD4", 255, 0, 0},
    {"\x97\xCE", 0, 255, 0},          {"\x93\x8D\x90" "F", 255, 0, 255},
    {"\x90\x85\x90" "F", 0, 255, 255}, {"\x89\xA9\x90" "F", 255, 255, 0},
    {"\x94\x92", 255, 255, 255},      {"\x8D\x95", 0, 0, 0},
};

int RegionEditor::SetMode(int index) {
  if (index != 0 && index != 1) return -1;
  mode_ = static_cast<int16_t>(index);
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
    count_ = static_cast<int16_t>(count_ - 1);  // the loose end is dropped
    if (old < 3) count_ = 0;                    // fewer than three vertices
  }
  if (polygon_state_ == 2 && count_ != 0) r.show_ready = true;
  return r;
}

RegionReaction RegionEditor::MouseMove(Point p, bool left_down) {
  RegionReaction r;
  if (kind_ == RegionKind::kPolygon) {
    if (polygon_state_ == 0 && left_down) {
      polygon_state_ = 1;
      count_ = 1;
      points_[0] = p;
      points_[1] = p;
      r.clear_text = true;
      r.redraw = true;
    } else if (polygon_state_ == 1) {
      points_[static_cast<size_t>(count_)] = p;  // the loose end follows
      r.redraw = true;
    }
    return r;
  }
  if (!left_down) {
    dragging_ = false;
  } else if (!dragging_) {
    dragging_ = true;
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
      if (count_ >= kLastIndex) {
        r.refused_vertex = true;
        break;
      }
      ++count_;
      points_[static_cast<size_t>(count_)] = p;
      r.redraw = true;
      break;
    default:
      // Fewer than three vertices make no polygon and no text.
      if (count_ >= 2) {
        std::vector<Point> vertices(points_.begin(), points_.begin() + count_ + 1);
        r.text = PolygonText(vertices, ToInt16(p.x), ToInt16(p.y));
      }
      break;
  }
  return r;
}

RegionReaction RegionEditor::DoubleClick() {
  dragging_ = false;
  return {};
}

RegionOutline RegionEditor::Outline() const {
  RegionOutline o;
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
      if (polygon_state_ == 2) o.polyline.push_back(points_[0]);
      break;
  }
  return o;
}

}  // namespace spotsmith
