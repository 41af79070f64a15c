// Lengths, rectangles, fonts and control tables scaled from 96 DPI.
#include "dpi_win32.h"

#include <gtest/gtest.h>

#include "wintest.h"

namespace winkit {
namespace {

// Each row traces the rounding in Scale: 1 at 144 is 1.5 and becomes 2, 3 at 120 is 3.75 and
// becomes 4, and 1 at 72 is 0.75 and becomes 1. Negatives round away from zero, so -3 at 144 gives
// -5.
TEST(Dpi, ScaleTable) {
  struct Case {
    int at_96;
    UINT dpi;
    int expected;
  };
  const Case cases[] = {
      {0, 96, 0},     {10, 96, 10},   {520, 96, 520}, {10, 144, 15},  {520, 144, 780}, {1, 144, 2},
      {3, 144, 5},    {5, 144, 8},    {3, 120, 4},    {8, 120, 10},   {7, 192, 14},    {-10, 144, -15},
      {-3, 144, -5},  {400, 144, 600}, {1, 72, 1},    {2, 72, 2},     {10, 168, 18},   {9, 288, 27},
  };
  for (const Case& c : cases) EXPECT_EQ(Scale(c.at_96, c.dpi), c.expected) << c.at_96 << " at " << c.dpi;
}

TEST(Dpi, RectangleEdgesScale) {
  // The edges 18, 106, 404 and 130 times 1.5 land exactly on 27, 159, 606 and 195, so no rounding
  // is involved.
  const RECT r = Scale(RECT{18, 106, 404, 130}, 144);
  EXPECT_EQ(r.left, 27);
  EXPECT_EQ(r.top, 159);
  EXPECT_EQ(r.right, 606);
  EXPECT_EQ(r.bottom, 195);
}

TEST(Dpi, FontHeightFollowsDpi) {
  // Heights are -points*dpi/72, rounded: 22 points at 96 is 29.33 and gives -29, while at 144 it
  // is exactly 44.
  for (auto [points, dpi, height] : {std::tuple{9, 96u, -12}, {9, 144u, -18}, {22, 96u, -29}, {22, 144u, -44}}) {
    HFONT font = CreateDpiFont("MS UI Gothic", points, dpi, FW_BOLD, true);
    ASSERT_NE(font, nullptr);
    LOGFONTA lf{};
    ASSERT_EQ(GetObjectA(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
    EXPECT_EQ(lf.lfHeight, height) << points << " pt at " << dpi;
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_TRUE(lf.lfItalic);
    // The charset comes from the default argument, since the call passes none.
    EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_STREQ(lf.lfFaceName, "MS UI Gothic");
    DeleteObject(font);
  }
}

TEST(Dpi, ScreenDpiIsTheSystemDpi) {
  // With no window the screen context is read; a top-level window must report the same value.
  EXPECT_EQ(static_cast<int>(DpiOf(nullptr)), wintest::SystemDpi());
  HWND w = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(DpiOf(w), DpiOf(nullptr));
  DestroyWindow(w);
}

TEST(Dpi, OuterSizeHoldsTheClientArea) {
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  // A window created with the computed outer size must get a client area of exactly 520 by 400
  // pixels.
  const SIZE outer = OuterSize(520, 400, style);
  HWND w = CreateWindowExA(0, "Static", "", style, 0, 0, outer.cx, outer.cy, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  RECT client;
  GetClientRect(w, &client);
  EXPECT_EQ(client.right, 520);
  EXPECT_EQ(client.bottom, 400);
  DestroyWindow(w);
}

TEST(Dpi, ControlsArePlacedScaled) {
  HWND parent =
      CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 900, 700, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(parent, nullptr);
  HFONT font = CreateDpiFont("MS UI Gothic", 9, 144);
  const ControlPlace places[] = {
      {201, "Edit", "path", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {18, 106, 404, 130}},
      {202, "Button", "go", BS_PUSHBUTTON, 0, {412, 105, 502, 131}},
  };
  // The array overload takes the count from the array type.
  CreateControls(parent, places, 144, font);
  for (const ControlPlace& p : places) {
    HWND c = GetDlgItem(parent, p.id);
    ASSERT_NE(c, nullptr);
    RECT r;
    GetWindowRect(c, &r);
    // GetWindowRect gives screen coordinates; mapping both corners into the parent's client area
    // lets them be compared with the scaled places.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(r.left, Scale(p.at.left, 144));
    EXPECT_EQ(r.top, Scale(p.at.top, 144));
    // Width and height are checked as scaled lengths, the way CreateControl sizes them.
    EXPECT_EQ(r.right - r.left, Scale(p.at.right - p.at.left, 144));
    EXPECT_EQ(r.bottom - r.top, Scale(p.at.bottom - p.at.top, 144));
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(c, WM_GETFONT, 0, 0)), font);
    EXPECT_EQ(wintest::Text(c), p.text);
    EXPECT_TRUE(GetWindowLongA(c, GWL_STYLE) & WS_VISIBLE);
  }
  DestroyWindow(parent);
  DeleteObject(font);
}

}  // namespace
}  // namespace winkit
