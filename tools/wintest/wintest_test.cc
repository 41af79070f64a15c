// The harness's own helpers on real windows of this process.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "msgbox.h"
#include "screenshot.h"
#include "wintest.h"

namespace {

// "表示" and "ソース.txt": both carry the trail byte 0x5C.
const std::string kShow = "\x95\x5C\x8E\xA6";
const std::string kSource = "\x83\x5C\x81[\x83X.txt";

// A plain window that records the files of its last WM_DROPFILES.
struct DropLog {
  std::vector<std::string> files;
  POINT pt{};
};
// Global because the window procedure has nowhere else to put results; reset on each drop.
DropLog g_drops;

LRESULT CALLBACK TestProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DROPFILES) {
    auto drop = reinterpret_cast<HDROP>(wp);
    g_drops = {};
    // Index 0xFFFFFFFF asks for the number of files instead of a name.
    UINT n = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < n; ++i) {
      char name[MAX_PATH];
      // The returned length, which excludes the terminator, sizes each string.
      UINT len = DragQueryFileA(drop, i, name, MAX_PATH);
      g_drops.files.emplace_back(name, len);
    }
    // Reads the point stored in the drop block, which the test compares with the one it passed.
    DragQueryPoint(drop, &g_drops.pt);
    DragFinish(drop);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

class Harness : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registered once per process through a static initializer, so every test's SetUp reuses the
    // class.
    static bool registered = [] {
      WNDCLASSA wc = {};
      wc.lpfnWndProc = TestProc;
      wc.hInstance = GetModuleHandleA(nullptr);
      // This colour is what the screenshot test expects in the client area.
      wc.hbrBackground = CreateSolidBrush(RGB(200, 30, 40));
      wc.lpszClassName = "WintestWindow";
      return RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    window_ = CreateWindowExA(0, "WintestWindow", kShow.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              40, 40, 320, 240, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    // Lets the new window handle its first messages before the test drives it.
    wintest::Pump(50);
  }
  void TearDown() override {
    DestroyWindow(window_);
    // Handles the messages from the destruction before the next test.
    wintest::Pump();
  }
  HWND window_ = nullptr;
};

TEST_F(Harness, DropsReachTheWindowInBothForms) {
  wintest::TempFolder dir;
  // One name with CP932 bytes and one ASCII name, both real files.
  std::vector<std::string> files = {dir.Write(kSource, "x"), dir.Write("plain.dde")};
  for (bool wide : {true, false}) {
    // Both forms must read back the same CP932 paths through DragQueryFileA.
    wintest::DropFiles(window_, files, {12, 34}, wide);
    EXPECT_EQ(g_drops.files, files) << "wide=" << wide;
    EXPECT_EQ(g_drops.pt.x, 12);
    EXPECT_EQ(g_drops.pt.y, 34);
  }
}

TEST_F(Harness, TypesAndReadsControlTexts) {
  HWND edit = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 5, 5, 200, 24,
                              window_, reinterpret_cast<HMENU>(101), nullptr, nullptr);
  HWND list = CreateWindowExA(0, "ListBox", "", WS_CHILD | WS_VISIBLE, 5, 40, 200, 100, window_,
                              reinterpret_cast<HMENU>(102), nullptr, nullptr);
  ASSERT_EQ(wintest::Child(window_, 101), edit);
  wintest::Type(edit, "ab" + kShow);
  EXPECT_EQ(wintest::Text(edit), "ab" + kShow);
  // Moves the caret to the start, so the next character goes before the existing text.
  wintest::Key(edit, VK_HOME);
  wintest::Type(edit, "x");
  EXPECT_EQ(wintest::Text(edit), "xab" + kShow);
  wintest::SetText(edit, kSource);
  EXPECT_EQ(wintest::FindChild(window_, "Edit", kSource.c_str()), edit);
  EXPECT_EQ(wintest::FindChild(window_, "Edit", "other"), nullptr);

  SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kShow.c_str()));
  SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("plain"));
  EXPECT_EQ(wintest::ListItems(list), (std::vector<std::string>{kShow, "plain"}));
  // The window's caption came from kShow at creation, so a non-ASCII title is read back.
  EXPECT_EQ(wintest::Text(window_), kShow);
}

// Boxes shown on this thread are read and answered from the watcher's thread.
TEST_F(Harness, WatchesReadsAndAnswersMessageBoxes) {
  struct Case {
    UINT type;
    int answer;
    wintest::BoxIcon icon;
    std::vector<int> buttons;
  } const cases[] = {
      {MB_OK | MB_ICONERROR, IDOK, wintest::BoxIcon::kError, {IDOK}},
      {MB_OKCANCEL | MB_ICONWARNING, IDCANCEL, wintest::BoxIcon::kWarning, {IDOK, IDCANCEL}},
      {MB_YESNO | MB_ICONQUESTION, IDNO, wintest::BoxIcon::kQuestion, {IDYES, IDNO}},
      {MB_OK | MB_ICONINFORMATION, IDOK, wintest::BoxIcon::kInformation, {IDOK}},
      {MB_OK, IDOK, wintest::BoxIcon::kNone, {IDOK}},
  };
  for (const Case& c : cases) {
    // A new watcher for each case answers the box on its own thread while MessageBoxA blocks this
    // one.
    wintest::BoxWatch watch(c.answer);
    int result = MessageBoxA(window_, (kShow + "\n2").c_str(), kSource.c_str(), c.type);
    // MessageBoxA returns the id of the button the watcher pressed.
    EXPECT_EQ(result, c.answer);
    std::vector<wintest::Box> seen = watch.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, kSource);
    EXPECT_EQ(seen[0].text, kShow + "\n2");
    EXPECT_STREQ(wintest::IconName(seen[0].icon), wintest::IconName(c.icon));
    std::vector<int> ids;
    for (const wintest::BoxButton& b : seen[0].buttons) ids.push_back(b.id);
    // Buttons are compared in the order ReadBox met them among the dialog's children.
    EXPECT_EQ(ids, c.buttons);
  }
}

TEST_F(Harness, ABoxWithoutTheAnswerIsClosedNotLeftOpen) {
  // An MB_OK box has no IDYES, so Run falls back to IDCANCEL or the first button.
  wintest::BoxWatch watch(IDYES);
  int result = MessageBoxA(window_, "x", "y", MB_OK);
  EXPECT_EQ(result, IDOK);  // its only button was pressed instead
  EXPECT_EQ(watch.Seen().size(), 1u);
}

TEST_F(Harness, ScreenshotShowsTheWindow) {
  std::string path = wintest::BuildSubdir("screenshots") + "wintest.png";
  // Deleted first, so a file left from an earlier run cannot make the check pass.
  DeleteFileA(path.c_str());
  std::string error;
  ASSERT_TRUE(wintest::SaveWindowPng(window_, path, &error)) << error;
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 3);
  ASSERT_NE(px, nullptr);
  RECT r;
  GetWindowRect(window_, &r);
  EXPECT_EQ(w, r.right - r.left);
  EXPECT_EQ(h, r.bottom - r.top);
  // The client area is painted with the class brush.
  POINT mid = {160, 120};
  // A point well inside the client area, turned into screen coordinates.
  ClientToScreen(window_, &mid);
  // Offset from the window's top-left corner, where the PNG begins.
  const unsigned char* p = px + (size_t(mid.y - r.top) * size_t(w) + size_t(mid.x - r.left)) * 3;
  // Expected to match the class brush, RGB(200, 30, 40).
  EXPECT_EQ(p[0], 200);
  EXPECT_EQ(p[1], 30);
  EXPECT_EQ(p[2], 40);
  stbi_image_free(px);
}

}  // namespace
