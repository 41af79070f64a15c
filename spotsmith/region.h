// Region conditions over the script variables m_x and m_y: the rectangle,
// circle and polygon texts and the line tests the polygon is built from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace spotsmith {

// A straight line through an edge: y = A*x + B, or x = F when vertical.
struct Line {
  double a = 0;
  double b = 0;
  int16_t vertical = 0;
  int16_t f = 0;
};

// 0, or -9 when both ends coincide; then *line is left as it was.
int LineParameters(int16_t x1, int16_t y1, int16_t x2, int16_t y2, Line* line);

// 0 on the line, 1 on the ">" side (below, as screen y grows downwards, or
// right of a vertical line), -1 on the "<" side.
int SideOfLine(int16_t px, int16_t py, const Line& line);

struct Point {
  int32_t x = 0;
  int32_t y = 0;
};

// Each text starts with the region-name comment line and ends with CR LF.
// The rectangle spans two corners in any order.
std::string RectangleText(Point p0, Point p1);
// centre and a point on the circle.
std::string CircleText(Point centre, Point on_circle);
// One half-plane per edge (edge i joins vertex i and i + 1, the last one joins
// the last vertex and vertex 0), each oriented so that (px, py) satisfies it.
// Vertices are narrowed to 16 bits (saturating). An edge whose two ends
// coincide has no line and contributes no term.
std::string PolygonText(const std::vector<Point>& vertices, int16_t px, int16_t py);

// Saturating narrowing of a pixel coordinate.
int16_t ToInt16(int32_t v);

// A mouse position in twips as a pixel: nearest integer, halves to even.
int32_t TwipsToPixel(double twips, double twips_per_pixel);

}  // namespace spotsmith
