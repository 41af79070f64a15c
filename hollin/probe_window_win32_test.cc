// The probe window created in this process and driven with messages.
#include "probe_window_win32.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "resource.h"
#include "wintest.h"

namespace {

// The expected caption of the probe window, compared byte for byte with its title text.
#define CAPTION                                                                                  \
  "\x83N\x83\x89\x83X\x82\xC6\x83n\x83\x93\x83h\x83\x8B\x82\xF0\x8E\xE6\x93\xBE\x82\xB7\x82\xE9" \
  "\x83" "c\x81[\x83\x8B"

// Same formatting as HandleText: capital hex, no prefix and no leading zeros.
std::string Hex(const void* p) {
  char text[32];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
  return text;
}

// Default handling only, so the target windows simply occupy screen space.
LRESULT CALLBACK TargetProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// A plain top-level window of a class of the test's own.
HWND MakeTarget(const std::string& cls, RECT r) {
  // A class already registered by an earlier loop or test is reused, since registering the same
  // name again would fail.
  WNDCLASSA wc = {};
  if (!GetClassInfoA(GetModuleHandleA(nullptr), cls.c_str(), &wc)) {
    wc.lpfnWndProc = TargetProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = cls.c_str();
    if (!RegisterClassA(&wc)) return nullptr;
  }
  // Example: {100, 100, 400, 300} makes a 300 by 200 popup covering pixels 100 to 399 across and
  // 100 to 299 down.
  return CreateWindowExA(0, cls.c_str(), "target", WS_POPUP | WS_BORDER | WS_VISIBLE, r.left, r.top,
                         r.right - r.left, r.bottom - r.top, nullptr, nullptr, GetModuleHandleA(nullptr),
                         nullptr);
}

class ProbeWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The form lives in this process, so the tests drive it with direct messages and clicks and
    // pump its queue themselves.
    form_ = window_.Create(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE);
    ASSERT_NE(form_, nullptr);
    // Pumping lets the creation and showing messages run before any test looks at the form.
    wintest::Pump(20);
  }
  void TearDown() override {
    // A test that ended the form has already destroyed it, so only a live window is destroyed
    // here.
    if (IsWindow(form_)) DestroyWindow(form_);
    wintest::Pump();
    MSG msg;
    // Any WM_QUIT left by the form's WM_DESTROY is drained so that the next test's Ended does not
    // see a stale one.
    while (PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }
  std::string Field(int id) { return wintest::Text(wintest::Child(form_, id)); }
  void MoveForm(int x, int y) {
    // Only the position changes; size and activation stay as they are, and the probe follows the
    // moved corner.
    SetWindowPos(form_, HWND_TOP, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    wintest::Pump(20);
  }
  // True once the form is gone and the program's loop has been told to end.
  bool Ended() {
    wintest::Pump();
    MSG msg;
    // The quit message must carry 0, the code that OnMessage hands to PostQuitMessage.
    bool quit = PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) && msg.wParam == 0;
    return !IsWindow(form_) && quit;
  }
  hollin::ProbeWindow window_;
  HWND form_ = nullptr;
};

TEST_F(ProbeWindowTest, ShowsItsCaptionAndControls) {
  EXPECT_EQ(wintest::ClassOf(form_), hollin::kProbeWindowClass);
  EXPECT_EQ(wintest::Text(form_), CAPTION);
  struct Control {
    int id;
    const char* cls;
    const char* text;
  } const controls[] = {
      {IDC_HINT1_LABEL, "Static",
       "\x82\xB1\x82\xCC\x89\xE6\x96\xCA\x82\xCC\x8D\xB6\x8F\xE3\x82\xF0\x96\xDA\x93I\x82\xCC\x83" "E\x83"
       "C\x83\x93\x83h\x83" "E\x82\xC9\x82\xA0\x82\xED\x82\xB9\x81" "A"},
      {IDC_HINT2_LABEL, "Static",
       "\x81wCHECK\x81x\x82\xF0\x89\x9F\x82\xB7\x82\xB1\x82\xC6\x82\xC5\x81" "A\x82\xBB\x82\xCC\x83" "E\x83"
       "C\x83\x93\x83h\x83" "E\x82\xCC"},
      {IDC_HINT3_LABEL, "Static",
       "\x83N\x83\x89\x83X\x82\xC6\x83n\x83\x93\x83h\x83\x8B\x82\xF0\x8E\xE6\x93\xBE\x82\xC5\x82\xAB\x82\xDC"
       "\x82\xB7\x81" "B"},
      {IDC_CLASS_LABEL, "Static", "Class"},
      {IDC_CLASS_EDIT, "Edit", ""},
      {IDC_HANDLE_LABEL, "Static", "HANDLE"},
      {IDC_HANDLE_EDIT, "Edit", ""},
      {IDC_CHECK_BUTTON, "Button", "CHECK"},
      {IDC_END_BUTTON, "Button", "END"},
  };
  // Every control must exist, be of the expected system class, carry its text and be visible.
  for (const Control& c : controls) {
    HWND control = wintest::Child(form_, c.id);
    ASSERT_NE(control, nullptr) << c.id;
    EXPECT_EQ(wintest::ClassOf(control), c.cls) << c.id;
    EXPECT_EQ(wintest::Text(control), c.text) << c.id;
    EXPECT_TRUE(IsWindowVisible(control)) << c.id;
  }
}

// The window under the form's corner, of a class the test makes, whatever its name's length.
TEST_F(ProbeWindowTest, CheckShowsTheWindowUnderTheCorner) {
  // A 127-character name fills the 128-byte buffer exactly with its terminator, and "X" is the
  // shortest possible name.
  for (std::string cls : {std::string("HollinTarget"), std::string(127, 'T'), std::string("X")}) {
    HWND target = MakeTarget(cls, {100, 100, 400, 300});
    ASSERT_NE(target, nullptr) << cls;
    MoveForm(250, 180);  // the probe is (249, 179), inside the target
    wintest::Click(wintest::Child(form_, IDC_CHECK_BUTTON));
    EXPECT_EQ(Field(IDC_HANDLE_EDIT), Hex(target));
    EXPECT_EQ(Field(IDC_CLASS_EDIT), cls);
    EXPECT_EQ(Field(IDC_CLASS_EDIT).size(), cls.size());
    DestroyWindow(target);
  }
}

// Just right of the target's edge the probe falls on the target; one pixel further, not.
TEST_F(ProbeWindowTest, ProbesThePixelDiagonallyAboveAndLeft) {
  HWND target = MakeTarget("HollinEdge", {100, 100, 400, 300});
  ASSERT_NE(target, nullptr);
  MoveForm(400, 300);  // probe (399, 299): the target's last pixel
  wintest::Click(wintest::Child(form_, IDC_CHECK_BUTTON));
  EXPECT_EQ(Field(IDC_CLASS_EDIT), "HollinEdge");
  MoveForm(401, 250);  // probe (400, 249): right of the target
  wintest::Click(wintest::Child(form_, IDC_CHECK_BUTTON));
  // Outside the target some other window or the desktop is found, so only inequality is checked.
  EXPECT_NE(Field(IDC_CLASS_EDIT), "HollinEdge");
  EXPECT_NE(Field(IDC_HANDLE_EDIT), Hex(target));
  DestroyWindow(target);
}

// At the screen's top-left the probe is (-1, -1): whatever the system finds there is shown.
TEST_F(ProbeWindowTest, AtTheScreensTopLeftShowsWhatTheSystemReports) {
  MoveForm(0, 0);
  wintest::Click(wintest::Child(form_, IDC_CHECK_BUTTON));
  // The form spans from (0, 0), so the probe at (-1, -1) lies outside it and must never find the
  // form itself.
  HWND there = WindowFromPoint({-1, -1});
  EXPECT_NE(there, form_);
  EXPECT_EQ(Field(IDC_HANDLE_EDIT), there ? Hex(there) : "0");
  EXPECT_EQ(Field(IDC_CLASS_EDIT), there ? wintest::ClassOf(there) : "");
  // Logs what was found so the run's output shows the system's answer.
  std::printf("at (-1, -1): handle %s, class \"%s\"\n", Field(IDC_HANDLE_EDIT).c_str(), Field(IDC_CLASS_EDIT).c_str());

  // Over an empty part of the desktop.
  MoveForm(900, 700);
  // With the form at (900, 700) the probe is (899, 699).
  wintest::Click(wintest::Child(form_, IDC_CHECK_BUTTON));
  there = WindowFromPoint({899, 699});
  EXPECT_EQ(Field(IDC_HANDLE_EDIT), there ? Hex(there) : "0");
  EXPECT_EQ(Field(IDC_CLASS_EDIT), there ? wintest::ClassOf(there) : "");
  std::printf("over the desktop: handle %s, class \"%s\"\n", Field(IDC_HANDLE_EDIT).c_str(),
              Field(IDC_CLASS_EDIT).c_str());
}

TEST_F(ProbeWindowTest, TheFieldsKeepTheLastResult) {
  HWND target = MakeTarget("HollinKeep", {100, 100, 400, 300});
  MoveForm(250, 180);
  wintest::Click(wintest::Child(form_, IDC_CHECK_BUTTON));
  // The target is destroyed right after CHECK, and moving the form afterwards triggers no new
  // CHECK.
  DestroyWindow(target);
  MoveForm(600, 500);
  wintest::Pump(20);
  EXPECT_EQ(Field(IDC_CLASS_EDIT), "HollinKeep");
  // Hex(target) still formats the destroyed handle's value, which the field keeps.
  EXPECT_EQ(Field(IDC_HANDLE_EDIT), Hex(target));
}

TEST_F(ProbeWindowTest, EndEndsTheProgram) {
  wintest::Click(wintest::Child(form_, IDC_END_BUTTON));
  // END must both destroy the form and post quit code 0.
  EXPECT_TRUE(Ended());
}

TEST_F(ProbeWindowTest, ClosingTheWindowEndsTheProgram) {
  // WM_CLOSE is the message a window's close button sends.
  SendMessageA(form_, WM_CLOSE, 0, 0);
  EXPECT_TRUE(Ended());
}

TEST_F(ProbeWindowTest, EscapeDoesNotEndIt) {
  // IDCANCEL is the command Escape produces in a dialog, and the handler swallows it.
  SendMessageA(form_, WM_COMMAND, IDCANCEL, 0);
  wintest::Pump();
  EXPECT_TRUE(IsWindow(form_));
}

}  // namespace
