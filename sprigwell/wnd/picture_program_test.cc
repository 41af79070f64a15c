// The whole program: the picture dialog's preview of a picture and of a
// shortcut to another, the choice becoming the background, kept over a restart.
#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>
#include <objbase.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "picture_test_util.h"
#include "png_writer.h"
#include "resource.h"
#include "robot.h"
#include "screenshot.h"
#include "texts.h"
#include "wintest.h"

namespace sprigwell {
namespace {

// The program's settings key; it is deleted before and after the test, so no earlier choice leaks
// in and none is left behind.
constexpr char kKey[] = "Software\\Quenby\\Lumet\\sprigwell";

// Red is x*3, green is y*2 and blue is 90, so the expected colour of any pixel follows from its
// position; pixel (10,5) is (30,10,90).
std::vector<std::uint8_t> Pixels(int width, int height) {
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) rgb.insert(rgb.end(), {std::uint8_t(x * 3), std::uint8_t(y * 2), 90});
  return rgb;
}

std::string SavedImage() {
  char value[MAX_PATH] = {};
  DWORD size = sizeof value;
  if (RegGetValueA(HKEY_CURRENT_USER, kKey, "BkImage", RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
    return "(none)";
  return value;
}

// The pane's label once it reads `want`, or what it reads after a while.
std::string PaneLabel(HWND pane, const std::string& want) {
  std::string text;
  // The label may change only some time after the selection, so it is polled up to 300 times at 50
  // ms intervals.
  for (int i = 0; i < 300 && (text = wintest::Text(pane)) != want; ++i) Sleep(50);
  return text;
}

TEST(PictureProgram, PreviewsPictureAndShortcutAndKeepsTheChoice) {
  CoInitialize(nullptr);
  RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
  wintest::TempFolder dir, other;
  std::string error;
  // The shortcut b.lnk sits beside a.png and points to tall.png in another folder, so a "(20x70)"
  // label proves that the link was resolved.
  const std::string wide = dir.path() + "a.png", tall = other.path() + "tall.png";
  ASSERT_TRUE(wintest::WritePng(wide, 90, 30, Pixels(90, 30), &error)) << error;
  ASSERT_TRUE(wintest::WritePng(tall, 20, 70, Pixels(20, 70), &error)) << error;
  ASSERT_TRUE(wndtest::MakeShortcut(tall, dir.path() + "b.lnk"));
  {
    winrobot::Program app("sprigwell.exe");
    HWND main = app.WaitWindow("Tsprigwell");
    ASSERT_NE(nullptr, main);
    // The command is posted rather than sent, because the dialog is modal and a send would block
    // the test.
    PostMessageA(main, WM_COMMAND, IDM_BACKGROUND, 0);
    HWND dialog = app.WaitWindow("#32770", texts::kPictureDialogTitle);
    ASSERT_NE(nullptr, dialog);
    HWND pane = FindWindowExA(dialog, nullptr, "TOfnPreviewWnd", nullptr);
    ASSERT_NE(nullptr, pane);
    // Into the folder: its path as the name, then Open.
    HWND name = GetDlgItem(dialog, cmb13) ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
    // Opening a folder path navigates into that folder instead of closing the dialog.
    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(dir.path().c_str()));
    winrobot::Press(GetDlgItem(dialog, IDOK));
    winrobot::Settle(dialog);
    HWND view = FindWindowExA(dialog, nullptr, "SHELLDLL_DefView", nullptr);
    HWND list = view ? FindWindowExA(view, nullptr, "SysListView32", nullptr) : nullptr;
    ASSERT_NE(nullptr, list);
    winrobot::Foreground(dialog);
    RECT at;
    GetWindowRect(list, &at);
    // This click lands on the first row, a.png, which sorts before b.lnk.
    winrobot::ClickAt(POINT{at.left + 30, at.top + 10});  // the first file: a.png
    EXPECT_EQ("(90x30)", PaneLabel(pane, "(90x30)"));
    winrobot::KeyInput(VK_DOWN);  // the shortcut, shown as its target
    EXPECT_EQ("(20x70)", PaneLabel(pane, "(20x70)"));
    // Opening the full path of a.png chooses it and closes the dialog, and the program then saves
    // it as BkImage.
    SendMessageA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    winrobot::Press(GetDlgItem(dialog, IDOK));
    winrobot::Close(main);
    DWORD code = 1;
    ASSERT_TRUE(app.WaitExit(20000, &code));
    EXPECT_EQ(0u, code);
  }
  EXPECT_EQ(wide, SavedImage());
  {
    // At the next start the tree shows the picture again, tiled from its corner.
    winrobot::Program app("sprigwell.exe");
    HWND main = app.WaitWindow("Tsprigwell");
    ASSERT_NE(nullptr, main);
    HWND tree = GetDlgItem(main, IDC_TREE);
    winrobot::Settle(main);
    RECT r;
    GetClientRect(tree, &r);
    MapWindowPoints(tree, nullptr, reinterpret_cast<POINT*>(&r), 2);
    // The rectangle covers the tree's bottom-right 180x30 screen pixels, which is two tile widths
    // by one tile height.
    RECT corner{r.right - 90 * 2, r.bottom - 30, r.right, r.bottom};
    const std::vector<std::uint8_t> shown = wintest::CaptureScreen(corner);
    const int right = r.right - r.left, bottom = r.bottom - r.top;
    int differ = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 180; ++x) {
        // Tiles start at the tree's top-left corner; with a tree 300 wide, captured column 0 is
        // client column 120, which is tile column 30, so red is 90.
        const int tx = (right - 180 + x) % 90, ty = (bottom - 30 + y) % 30;
        const std::size_t i = (std::size_t(y) * 180 + x) * 3;
        differ += shown[i] != std::uint8_t(tx * 3) || shown[i + 1] != std::uint8_t(ty * 2) || shown[i + 2] != 90;
      }
    }
    // Every pixel must match, so a tile offset or scaling would show up as a count above zero.
    EXPECT_EQ(0, differ);
    EXPECT_TRUE(wintest::SaveWindowPng(main, wintest::BuildSubdir("screenshots") + "sprigwell_program_background.png",
                                       &error))
        << error;
    winrobot::Close(main);
    ASSERT_TRUE(app.WaitExit());
  }
  EXPECT_EQ(wide, SavedImage());
  RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
  CoUninitialize();
}

}  // namespace
}  // namespace sprigwell
