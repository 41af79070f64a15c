#include "region_editor.h"

#include <gtest/gtest.h>

namespace spotsmith {
namespace {

const std::string kName = "//\x97\xCC\x88\xE6\x96\xBC";  // //領域名

void Drag(RegionEditor& e, Point from, Point to) {
  e.MouseMove(from, true);
  e.MouseMove({(from.x + to.x) / 2, (from.y + to.y) / 2}, true);
  e.MouseMove(to, true);
}

TEST(RegionEditor, RectangleDragAndRelease) {
  RegionEditor e;
  e.SetMode(1);
  // A release before any drag gives no text.
  EXPECT_FALSE(e.LeftButtonUp({5, 5}).text);

  Drag(e, {50, 60}, {10, 20});
  EXPECT_TRUE(e.dragging());
  auto r = e.LeftButtonUp({10, 20});
  ASSERT_TRUE(r.text);
  EXPECT_EQ(*r.text, kName +
      "\r\n(( m_x >=  10 ) && ( m_x <=  50 ) && (m_y >=  20) && ( m_y <=  60))\r\n");
  // A move without the button ends the drag; the points stay, so a later
  // release gives the last region again.
  e.MouseMove({70, 70}, false);
  EXPECT_FALSE(e.dragging());
  EXPECT_EQ(e.LeftButtonUp({0, 0}).text, r.text);
  // A new drag starts from its own first point.
  Drag(e, {1, 2}, {3, 4});
  EXPECT_EQ(e.point(0).x, 1);
  EXPECT_EQ(e.point(1).y, 4);

  RegionOutline o = e.Outline();
  EXPECT_EQ(o.shape, RegionOutline::kBox);
}

TEST(RegionEditor, CircleAndDoubleClick) {
  RegionEditor e;
  e.SetMode(1);
  e.SetKind(RegionKind::kCircle);
  Drag(e, {100, 50}, {103, 54});
  e.DoubleClick();
  EXPECT_FALSE(e.dragging());
  auto r = e.LeftButtonUp({103, 54});
  ASSERT_TRUE(r.text);
  EXPECT_NE(r.text->find("<=  25 )\r\n"), std::string::npos);
  RegionOutline o = e.Outline();
  EXPECT_EQ(o.shape, RegionOutline::kCircle);
  EXPECT_DOUBLE_EQ(o.radius, 5.0);
}

TEST(RegionEditor, PolygonClicksDecideAndInsideClick) {
  RegionEditor e;
  e.SetMode(1);
  EXPECT_TRUE(e.SetKind(RegionKind::kPolygon).clear_text);
  auto r = e.LeftButtonUp({0, 0});  // first vertex
  EXPECT_EQ(e.polygon_state(), 1);
  EXPECT_TRUE(r.clear_text);
  e.MouseMove({90, 3}, false);      // the loose end follows
  EXPECT_EQ(e.point(1).x, 90);
  e.MouseMove({100, 0}, false);
  e.LeftButtonUp({100, 0});
  e.MouseMove({0, 100}, false);
  e.LeftButtonUp({0, 100});
  e.MouseMove({40, 40}, false);     // loose end, dropped by decide
  EXPECT_EQ(e.count(), 3);
  RegionOutline open = e.Outline();
  EXPECT_EQ(open.polyline.size(), 4u);

  r = e.Decide();
  EXPECT_EQ(e.polygon_state(), 2);
  EXPECT_EQ(e.count(), 2);
  EXPECT_TRUE(r.show_ready);
  EXPECT_TRUE(e.Decide().show_ready);  // again: redraw and the message
  RegionOutline closed = e.Outline();
  ASSERT_EQ(closed.polyline.size(), 4u);  // three vertices and back to the first
  EXPECT_EQ(closed.polyline[3].x, 0);

  r = e.LeftButtonUp({10, 10});
  ASSERT_TRUE(r.text);
  EXPECT_EQ(*r.text, kName + " (10, 10)\r\n"
      "// \x93_(0) X=0 Y=0\r\n// \x93_(1) X=100 Y=0\r\n// \x93_(2) X=0 Y=100\r\n"
      "(( m_y >  0 )\r\n && ( m_y * 100 < -100 * m_x  +  10000 )\r\n && ( m_x >  0 ))\r\n");
  // A further click regenerates for the new point; the state stays.
  r = e.LeftButtonUp({10, 0});
  ASSERT_TRUE(r.text);
  EXPECT_NE(r.text->find("( m_y ==  0 )"), std::string::npos);
  EXPECT_EQ(e.polygon_state(), 2);

  e.Clear();
  EXPECT_EQ(e.polygon_state(), 0);
  EXPECT_EQ(e.count(), 0);
}

TEST(RegionEditor, DragStartsPolygonToo) {
  RegionEditor e;
  e.SetKind(RegionKind::kPolygon);
  auto r = e.MouseMove({7, 8}, true);
  EXPECT_EQ(e.polygon_state(), 1);
  EXPECT_TRUE(r.clear_text);
  e.MouseMove({20, 8}, true);
  e.LeftButtonUp({20, 8});  // fixes the vertex the drag reached
  EXPECT_EQ(e.count(), 2);
  EXPECT_EQ(e.point(1).x, 20);
}

TEST(RegionEditor, TwoVerticesAreDiscardedSilently) {
  RegionEditor e;
  e.SetKind(RegionKind::kPolygon);
  e.LeftButtonUp({0, 0});
  e.LeftButtonUp({10, 0});  // two fixed vertices, loose end at index 2
  auto r = e.Decide();
  EXPECT_EQ(e.polygon_state(), 2);
  EXPECT_EQ(e.count(), 0);
  EXPECT_FALSE(r.show_ready);
  EXPECT_FALSE(e.LeftButtonUp({3, 3}).text);
  EXPECT_EQ(e.Outline().shape, RegionOutline::kNone);
}

TEST(RegionEditor, HundredAndFirstVertexIsRefused) {
  RegionEditor e;
  e.SetKind(RegionKind::kPolygon);
  e.LeftButtonUp({0, 0});
  for (int i = 1; i < RegionEditor::kLastIndex; ++i) {
    Point p{i, i % 2 ? 0 : 50};
    e.MouseMove(p, false);
    EXPECT_FALSE(e.LeftButtonUp(p).refused_vertex);
  }
  EXPECT_EQ(e.count(), RegionEditor::kLastIndex);  // 100 vertices fixed, loose end at 100
  for (int i = 0; i < 3; ++i) {
    auto r = e.LeftButtonUp({500, 500});
    EXPECT_TRUE(r.refused_vertex);
    EXPECT_EQ(e.count(), RegionEditor::kLastIndex);
  }
  e.MouseMove({300, 300}, false);  // the loose end still follows, in bounds
  EXPECT_EQ(e.point(RegionEditor::kLastIndex).x, 300);
  e.Decide();
  EXPECT_EQ(e.count(), RegionEditor::kLastIndex - 1);
  auto r = e.LeftButtonUp({50, 25});
  ASSERT_TRUE(r.text);
  EXPECT_NE(r.text->find("// \x93_(99) X=99 Y=0\r\n"), std::string::npos);
  EXPECT_EQ(r.text->find("// \x93_(100)"), std::string::npos);
}

TEST(RegionEditor, ModeAndKindSwitches) {
  RegionEditor e;
  e.SetKind(RegionKind::kPolygon);
  e.LeftButtonUp({0, 0});
  EXPECT_EQ(e.SetMode(2), -1);
  EXPECT_EQ(e.polygon_state(), 1);
  EXPECT_EQ(e.SetMode(1), 0);
  EXPECT_EQ(e.mode(), 1);
  EXPECT_EQ(e.polygon_state(), 0);
  e.LeftButtonUp({0, 0});
  e.SetKind(RegionKind::kRectangle);
  EXPECT_EQ(e.polygon_state(), 0);
  EXPECT_EQ(e.count(), 0);
}

}  // namespace
}  // namespace spotsmith
