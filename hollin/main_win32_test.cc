// hollin.exe as its own process, driven by the robot at 96 and 144 DPI.
#include <gtest/gtest.h>

#include <cstdio>

#include "msgbox.h"
#include "robot.h"
#include "screenshot.h"
#include "wintest.h"

namespace {

// The class name and caption by which the launched program's window is looked for.
#define FORM_CLASS "HollinForm1"
#define CAPTION                                                                                  \
  "\x83N\x83\x89\x83X\x82\xC6\x83n\x83\x93\x83h\x83\x8B\x82\xF0\x8E\xE6\x93\xBE\x82\xB7\x82\xE9" \
  "\x83" "c\x81[\x83\x8B"
// These IDs match IDC_HANDLE_EDIT, IDC_CLASS_EDIT, IDC_CHECK_BUTTON and IDC_END_BUTTON in
// resource.h, and kControls lists all nine controls of the form.
constexpr int kHandleEdit = 1005, kClassEdit = 1006, kCheckButton = 1101, kEndButton = 1102;
const int kControls[] = {1001, 1004, 1007, 1003, 1006, 1002, 1005, 1101, 1102};

LRESULT CALLBACK TargetProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// Formats a handle the way HandleText does, in capital hex with no prefix or leading zeros, so the
// field texts can be compared directly.
std::string Hex(const void* p) {
  char text[32];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
  return text;
}

// Client-area size in pixels, recorded at each DPI for the scaling check at the end.
struct Layout {
  int client_width = 0;
  int client_height = 0;
};

// Every control lies inside the client area and none covers another.
void ExpectLaidOut(HWND form, Layout* layout) {
  RECT client;
  GetClientRect(form, &client);
  // The client rectangle is turned into screen coordinates so it compares with the controls'
  // GetWindowRect results.
  MapWindowPoints(form, nullptr, reinterpret_cast<POINT*>(&client), 2);
  layout->client_width = client.right - client.left;
  layout->client_height = client.bottom - client.top;
  std::vector<RECT> rects;
  for (int id : kControls) {
    HWND control = wintest::Child(form, id);
    ASSERT_NE(control, nullptr) << id;
    RECT r;
    GetWindowRect(control, &r);
    EXPECT_TRUE(r.left >= client.left && r.top >= client.top && r.right <= client.right &&
                r.bottom <= client.bottom)
        << "control " << id << " leaves the client area";
    // Each control is checked only against the ones before it, so every pair is tested once.
    for (const RECT& other : rects) {
      RECT both;
      EXPECT_FALSE(IntersectRect(&both, &r, &other)) << "control " << id << " overlaps another";
    }
    rects.push_back(r);
  }
}

class HollinProgram : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { wintest::BeDpiAware(); }
};

// Whole program at each DPI: laid out, CHECK finds the robot's window, END or closing ends it.
TEST_F(HollinProgram, ProbesAndEndsAt96And144Dpi) {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = TargetProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = "RobotTargetWindow";
  ASSERT_TRUE(RegisterClassA(&wc));
  // The popup covers screen pixels 60 to 359 across and 60 to 259 down, which is where the probe
  // must land.
  HWND target = CreateWindowExA(0, "RobotTargetWindow", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 60, 60, 300,
                                200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(target, nullptr);
  wintest::Pump(20);

  Layout at96, at144;
  for (int dpi : {96, 144}) {
    SCOPED_TRACE(dpi);
    winrobot::LogPixels setting(dpi);
    // Each pass starts its own hollin.exe while the DPI set by LogPixels is in place.
    winrobot::Program hollin("hollin.exe");
    HWND form = hollin.WaitWindow(FORM_CLASS, CAPTION);
    ASSERT_NE(form, nullptr);
    ExpectLaidOut(form, dpi == 96 ? &at96 : &at144);

    winrobot::MoveTo(form, 200, 150);  // probe (199, 149): inside the target
    // CHECK reads the form's position anew on every press, so the move just above decides the
    // probe.
    winrobot::Press(wintest::Child(form, kCheckButton));
    winrobot::Settle(form);
    EXPECT_EQ(wintest::Text(wintest::Child(form, kHandleEdit)), Hex(target));
    EXPECT_EQ(wintest::Text(wintest::Child(form, kClassEdit)), "RobotTargetWindow");

    std::string error;
    std::string shot = wintest::BuildSubdir("screenshots") + "hollin-" + std::to_string(dpi) + "dpi.png";
    EXPECT_TRUE(wintest::SaveWindowPng(form, shot, &error)) << error;
    EXPECT_EQ(wintest::FindBox(hollin.pid(), 0), nullptr);  // nothing to report in a box

    // The pass at 96 DPI ends through END and the pass at 144 DPI through closing, so both paths
    // to exit code 0 are covered.
    if (dpi == 96)
      winrobot::Press(wintest::Child(form, kEndButton));
    else
      winrobot::Close(form);
    // 99 differs from the expected 0, so an exit code that is never filled in fails the check.
    DWORD code = 99;
    ASSERT_TRUE(hollin.WaitExit(20000, &code));
    EXPECT_EQ(code, 0u);
  }
  // The layout follows the DPI: 1.5 times as large at 144.
  EXPECT_NEAR(at144.client_width, at96.client_width * 1.5, at96.client_width * 0.1);
  // The height gets the same 10 percent tolerance: 300 at 96 DPI allows 420 to 480 at 144.
  EXPECT_NEAR(at144.client_height, at96.client_height * 1.5, at96.client_height * 0.1);
  std::printf("client area: %dx%d at 96 DPI, %dx%d at 144 DPI\n", at96.client_width, at96.client_height,
              at144.client_width, at144.client_height);
  // The target belongs to this process, so it is removed here after both passes.
  DestroyWindow(target);
}

}  // namespace
