/*
 * Generates region condition text over m_x and m_y for rectangles, circles and polygons. It also
 * holds the line helpers the polygon needs and two numeric conversions. Each generator starts with
 * text::kRegionName and ends its lines with CR LF. A polygon becomes one half-plane per edge:
 * LineParameters fits the edge, SideOfLine finds which side the chosen point lies on, and the
 * comparison is picked so that the point satisfies it.
 */
#include "region.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numtext.h"
#include "texts.h"

namespace spotsmith {

namespace {
constexpr char kCrLf[] = "\r\n";
}

int LineParameters(int16_t x1, int16_t y1, int16_t x2, int16_t y2, Line* line) {
  // A zero-length edge has no direction, so -9 is returned and line keeps its previous values.
  if (x1 == x2 && y1 == y2) return -9;
  if (x1 == x2) {
    line->a = 0;
    line->b = 0;
    line->f = x1;
    line->vertical = 1;
  } else {
    line->a = static_cast<double>(y2 - y1) / static_cast<double>(x2 - x1);
    // Slope and intercept come from the two ends; for example, (100, 0) to (0, 100) gives a = -1
    // and b = 100 - 0 = 100.
    line->b = y2 - line->a * x2;
    line->vertical = 0;
    line->f = 0;
  }
  return 0;
}

int SideOfLine(int16_t px, int16_t py, const Line& line) {
  if (line.vertical == 1) {
    if (px == line.f) return 0;
    return px > line.f ? 1 : -1;
  }
  double v = line.a * px + line.b;
  // The comparison is exact. A point above a sloped line on screen, where py is smaller than the
  // line's y, gives -1.
  if (v == py) return 0;
  return v < py ? 1 : -1;
}

std::string RectangleText(Point p0, Point p1) {
  int32_t xmin = p0.x <= p1.x ? p0.x : p1.x;
  int32_t xmax = p0.x <= p1.x ? p1.x : p0.x;
  int32_t ymin = p0.y <= p1.y ? p0.y : p1.y;
  int32_t ymax = p0.y <= p1.y ? p1.y : p0.y;
  std::string t = text::kRegionName;
  t += kCrLf;
  t += "(( m_x >= " + Number(xmin) + " ) && ( m_x <= " + Number(xmax) + " )" + " && " +
       "(m_y >= " + Number(ymin) + ") && ( m_y <= " + Number(ymax) + "))";
  t += kCrLf;
  return t;
}

std::string CircleText(Point centre, Point on_circle) {
  double dx = static_cast<double>(on_circle.x) - centre.x;
  double dy = static_cast<double>(on_circle.y) - centre.y;
  // The squared radius is written so the condition needs no square root; centre (100, 50) and edge
  // (103, 54) give 9 + 16 = 25.
  double r2 = dx * dx + dy * dy;
  std::string cx = Number(centre.x), cy = Number(centre.y);
  std::string t = text::kRegionName;
  t += kCrLf;
  t += "(( m_x - " + cx + " ) * ( m_x - " + cx + " )" + " + " + "( m_y - " + cy +
       " ) * ( m_y - " + cy + " )" + " <= " + Number(r2) + " )";
  t += kCrLf;
  return t;
}

int16_t ToInt16(int32_t v) {
  return static_cast<int16_t>(std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

std::string PolygonText(const std::vector<Point>& vertices, int16_t px, int16_t py) {
  std::string t = text::kRegionName;
  t += " (" + Trimmed(px) + ", " + Trimmed(py) + ")" + kCrLf;
  const size_t n = vertices.size();
  for (size_t i = 0; i < n; ++i) {
    // Each vertex is also listed on its own line, numbered from 0.
    t += text::kPointHead + Trimmed(static_cast<int64_t>(i)) + ")" + " X=" +
         Trimmed(vertices[i].x) + " Y=" + Trimmed(vertices[i].y) + kCrLf;
  }
  t += "(";
  Line line;  // carries over from edge to edge
  bool first = true;
  for (size_t i = 0; i < n; ++i) {
    const Point& p1 = vertices[i];
    // The last edge wraps around to vertex 0, which closes the polygon.
    const Point& p2 = vertices[i + 1 < n ? i + 1 : 0];
    if (LineParameters(ToInt16(p1.x), ToInt16(p1.y), ToInt16(p2.x), ToInt16(p2.y), &line) != 0) {
      continue;  // coincident ends: no line, no term
    }
    int side = SideOfLine(px, py, line);
    const char* op = side == 0 ? "==" : side == 1 ? ">" : "<";
    std::string term;
    if (line.vertical != 0) {
      term = std::string("m_x ") + op + " " + Number(line.f);
    } else if (line.a == 0) {
      term = std::string("m_y ") + op + " " + Number(line.b);
    } else {
      // Sloped edges are scaled by 100 and floored. With a = -1 and b = 100, the point (10, 10)
      // has line y 90 above 10, so the term is m_y * 100 < -100 * m_x + 10000.
      term = std::string("m_y * 100 ") + op + " " + Number(std::floor(line.a * 100)) + " * m_x ";
      // The sign of b is written out as an operator, so the text reads "- 250" rather than "+
      // -250".
      if (line.b < 0) {
        term += " - " + Number(std::floor(std::fabs(line.b) * 100));
      } else if (line.b > 0) {
        term += " + " + Number(std::floor(line.b * 100));
      }
    }
    if (!first) t += std::string(kCrLf) + " && ";
    t += "( " + term + " )";
    first = false;
  }
  t += ")";
  t += kCrLf;
  return t;
}

int32_t TwipsToPixel(double twips, double twips_per_pixel) {
  // nearbyint uses the current rounding mode, which by default rounds halves to even, so 2.5 gives
  // 2.
  double v = std::nearbyint(twips / twips_per_pixel);
  // The negated test also sends NaN to the minimum.
  if (!(v >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

}  // namespace spotsmith
