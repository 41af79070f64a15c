#include "region.h"

#include <gtest/gtest.h>

#include "numtext.h"

namespace spotsmith {
namespace {

const std::string kName = "//\x97\xCC\x88\xE6\x96\xBC";  // //領域名

TEST(NumberText, LeadingBlankAndWholeReals) {
  EXPECT_EQ(Number(0), " 0");
  EXPECT_EQ(Number(10), " 10");
  EXPECT_EQ(Number(-3), "-3");
  EXPECT_EQ(Trimmed(-3), "-3");
  EXPECT_EQ(Trimmed(7), "7");
  EXPECT_EQ(Number(10000.0), " 10000");
  EXPECT_EQ(Number(-100.0), "-100");
  EXPECT_EQ(Number(-0.0), " 0");
  EXPECT_EQ(Number(2.5), " 2.5");
  EXPECT_EQ(Number(8589672450.0), " 8589672450");
  // Whole values of 10^15 and more keep every digit.
  EXPECT_EQ(Number(1e15), " 1000000000000000");
  EXPECT_EQ(Number(1000000025191730.0), " 1000000025191730");
  EXPECT_EQ(Trimmed(-123456789012345678.0), "-123456789012345680");
  EXPECT_EQ(Trimmed(1e20), "100000000000000000000");
  EXPECT_EQ(Trimmed(0.1), "0.1");
}

TEST(LineParameters, SlopeVerticalAndCoincidentEnds) {
  Line l;
  EXPECT_EQ(LineParameters(100, 0, 0, 100, &l), 0);
  EXPECT_EQ(l.a, -1);
  EXPECT_EQ(l.b, 100);
  EXPECT_EQ(l.vertical, 0);
  EXPECT_EQ(l.f, 0);

  EXPECT_EQ(LineParameters(7, 1, 7, 50, &l), 0);
  EXPECT_EQ(l.a, 0);
  EXPECT_EQ(l.b, 0);
  EXPECT_EQ(l.vertical, 1);
  EXPECT_EQ(l.f, 7);

  // Coincident ends leave every parameter as it was.
  EXPECT_EQ(LineParameters(5, 5, 5, 5, &l), -9);
  EXPECT_EQ(l.vertical, 1);
  EXPECT_EQ(l.f, 7);

  // Extreme 16-bit ends do not overflow the differences.
  EXPECT_EQ(LineParameters(-32768, -32768, 32767, 32767, &l), 0);
  EXPECT_DOUBLE_EQ(l.a, 1.0);
  EXPECT_DOUBLE_EQ(l.b, 0.0);
}

TEST(SideOfLine, BothSidesAndOnTheLine) {
  Line vertical{0, 0, 1, 20};
  EXPECT_EQ(SideOfLine(20, 0, vertical), 0);
  EXPECT_EQ(SideOfLine(21, 0, vertical), 1);
  EXPECT_EQ(SideOfLine(19, 0, vertical), -1);
  Line diag;
  LineParameters(0, 0, 10, 10, &diag);  // y = x
  EXPECT_EQ(SideOfLine(5, 5, diag), 0);
  EXPECT_EQ(SideOfLine(5, 6, diag), 1);   // below on screen
  EXPECT_EQ(SideOfLine(5, 4, diag), -1);
}

TEST(RectangleText, SameTextForEveryDragDirection) {
  const std::string want = kName +
      "\r\n(( m_x >=  10 ) && ( m_x <=  50 ) && (m_y >=  20) && ( m_y <=  60))\r\n";
  EXPECT_EQ(RectangleText({10, 20}, {50, 60}), want);
  EXPECT_EQ(RectangleText({50, 60}, {10, 20}), want);
  EXPECT_EQ(RectangleText({10, 60}, {50, 20}), want);
  EXPECT_EQ(RectangleText({-4, 3}, {-9, 3}),
            kName + "\r\n(( m_x >= -9 ) && ( m_x <= -4 ) && (m_y >=  3) && ( m_y <=  3))\r\n");
}

TEST(CircleText, RadiusSquaredWithoutDecimalPoint) {
  EXPECT_EQ(CircleText({100, 50}, {103, 54}),
            kName + "\r\n(( m_x -  100 ) * ( m_x -  100 ) + ( m_y -  50 ) * ( m_y -  50 ) <=  25 )\r\n");
  // A drag that ends at the centre.
  EXPECT_EQ(CircleText({-5, 7}, {-5, 7}),
            kName + "\r\n(( m_x - -5 ) * ( m_x - -5 ) + ( m_y -  7 ) * ( m_y -  7 ) <=  0 )\r\n");
  // Squares beyond 32 bits stay exact.
  EXPECT_EQ(CircleText({0, 0}, {65535, 65535}),
            kName + "\r\n(( m_x -  0 ) * ( m_x -  0 ) + ( m_y -  0 ) * ( m_y -  0 ) <=  8589672450 )\r\n");
}

TEST(PolygonText, TriangleExample) {
  const std::string want = kName + " (10, 10)\r\n"
      "// \x93_(0) X=0 Y=0\r\n"
      "// \x93_(1) X=100 Y=0\r\n"
      "// \x93_(2) X=0 Y=100\r\n"
      "(( m_y >  0 )\r\n"
      " && ( m_y * 100 < -100 * m_x  +  10000 )\r\n"
      " && ( m_x >  0 ))\r\n";
  EXPECT_EQ(PolygonText({{0, 0}, {100, 0}, {0, 100}}, 10, 10), want);
}

// Terms of single edges, from the bracketed condition of a polygon whose other
// edges the test knows.
std::string Conditions(const std::vector<Point>& v, int16_t px, int16_t py) {
  std::string t = PolygonText(v, px, py);
  return t.substr(t.rfind("\r\n(") + 2);
}

TEST(PolygonText, RoundingOnTheLineAndNegativeIntercepts) {
  struct Case {
    std::vector<Point> v;
    int16_t px, py;
    const char* want;
  } cases[] = {
      // A = -1/3 prints -34; B = 10/3 prints 333.
      {{{1, 3}, {4, 2}, {4, 9}}, 3, 5,
       "(( m_y * 100 > -34 * m_x  +  333 )\r\n && ( m_x <  4 )\r\n"
       " && ( m_y * 100 <  200 * m_x  +  100 ))\r\n"},
      // A negative intercept: the rounded-down magnitude after " - ".
      {{{0, -5}, {10, 5}, {0, 5}}, 2, 3,
       "(( m_y * 100 >  100 * m_x  -  500 )\r\n && ( m_y <  5 )\r\n && ( m_x >  0 ))\r\n"},
      // A negative intercept that is not whole: |B| = 1/3 gives 33.
      {{{1, 0}, {4, 1}, {1, 5}}, 2, 2,
       "(( m_y * 100 >  33 * m_x  -  33 )\r\n && ( m_y * 100 < -134 * m_x  +  633 )\r\n"
       " && ( m_x >  1 ))\r\n"},
      // The inside point on an edge's line gives "==".
      {{{0, 0}, {100, 0}, {0, 100}}, 10, 0,
       "(( m_y ==  0 )\r\n && ( m_y * 100 < -100 * m_x  +  10000 )\r\n && ( m_x >  0 ))\r\n"},
      // A slope through the origin: no intercept term.
      {{{0, 0}, {10, 10}, {0, 10}}, 2, 5,
       "(( m_y * 100 >  100 * m_x  )\r\n && ( m_y <  10 )\r\n && ( m_x >  0 ))\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Conditions(c.v, c.px, c.py), c.want) << c.want;
}

TEST(PolygonText, CoincidentVerticesAddNoTerm) {
  // The second vertex repeats the first: edge 0 has no line and is skipped,
  // the joining stays right whether it is the first or a middle edge.
  EXPECT_EQ(Conditions({{0, 0}, {0, 0}, {100, 0}, {0, 100}}, 10, 10),
            "(( m_y >  0 )\r\n && ( m_y * 100 < -100 * m_x  +  10000 )\r\n"
            " && ( m_x >  0 ))\r\n");
  EXPECT_EQ(Conditions({{0, 0}, {100, 0}, {100, 0}, {0, 100}}, 10, 10),
            "(( m_y >  0 )\r\n && ( m_y * 100 < -100 * m_x  +  10000 )\r\n"
            " && ( m_x >  0 ))\r\n");
  // The closing edge back to vertex 0.
  EXPECT_EQ(Conditions({{0, 0}, {100, 0}, {0, 100}, {0, 0}}, 10, 10),
            "(( m_y >  0 )\r\n && ( m_y * 100 < -100 * m_x  +  10000 )\r\n"
            " && ( m_x >  0 ))\r\n");
}

TEST(PolygonText, VerticesBeyond16BitsSaturate) {
  // The listing shows the stored pixels; the edges use them narrowed.
  std::string t = PolygonText({{-40000, 0}, {40000, 0}, {0, 100}}, 0, 10);
  EXPECT_NE(t.find("X=-40000 Y=0\r\n"), std::string::npos);
  EXPECT_EQ(t.substr(t.rfind("\r\n(") + 2),
            "(( m_y >  0 )\r\n && ( m_y * 100 < -1 * m_x  +  10000 )\r\n"
            " && ( m_y * 100 <  0 * m_x  +  10000 ))\r\n");
}

TEST(TwipsToPixel, RoundsHalvesToEven) {
  EXPECT_EQ(TwipsToPixel(150, 15), 10);
  EXPECT_EQ(TwipsToPixel(157.5, 15), 10);  // 10.5
  EXPECT_EQ(TwipsToPixel(172.5, 15), 12);  // 11.5
  EXPECT_EQ(TwipsToPixel(158, 15), 11);
  EXPECT_EQ(TwipsToPixel(-22.5, 15), -2);  // -1.5
}

}  // namespace
}  // namespace spotsmith
