// spotsmith.exe as its own process, driven by the robot: layers added by the
// command line, the open dialog and a real drag; a layer moved by mouse and keys;
// the apply; region texts by real mouse input; the exit saving the settings.
#include <gtest/gtest.h>

#include <filesystem>

#include "headers.h"
#include "layer_window_win32.h"
#include "msgbox.h"
#include "numtext.h"
#include "open_dialog_win32.h"
#include "picture.h"
#include "region.h"
#include "robot.h"
#include "screenshot.h"
#include "small_windows_win32.h"
#include "texts.h"
#include "view_window_win32.h"
#include "wintest.h"

namespace spotsmith {
namespace {

namespace fs = std::filesystem;

// The program, its plug-in and converter copied into a folder of their own, so the
// settings file and the shortcut land there.
struct Install {
  wintest::TempFolder dir;
  std::string images;
  Install() {
    // The FALSE argument lets each copy overwrite a file already there.
    for (const char* name : {"spotsmith.exe", "lumet.spi", "GILDCAST.EXE"})
      CopyFileA((wintest::ExeDir() + name).c_str(), (dir.path() + name).c_str(), FALSE);
    // The pictures go into a subfolder named img, which the open dialog step later finds by that
    // name.
    images = dir.path() + "img\\";
    CreateDirectoryA(images.c_str(), nullptr);
    // The layer and text windows beside the main window, not over its picture.
    standin::WriteFile(dir.path() + "spotsmith.ini",
                       "FrmTP_X=10800\r\nFrmTP_Y=0\r\nFrmText_X=10800\r\nFrmText_Y=6000\r\n");
  }
  // The x and y offsets are written into the header for hpg and gao; png has no offset and ignores
  // them.
  std::string Picture(const std::string& name, int w, int h, int x, int y, int seed) {
    standin::Picture p = standin::Pattern(w, h, seed);
    // The text after the last dot chooses the encoder.
    const std::string ext = name.substr(name.rfind('.') + 1);
    const std::string bytes = ext == "hpg"   ? standin::EncodeHpg(p, x, y)
                              : ext == "gao" ? standin::EncodeGao(p, x, y)
                                             : standin::EncodePng(p);
    standin::WriteFile(images + name, bytes);
    return images + name;
  }
};

// Shift down, key down, key up and Shift up go in one SendInput call, so no other input can come
// between them.
void ShiftKey(WORD vk) {
  INPUT in[4] = {};
  for (INPUT& i : in) i.type = INPUT_KEYBOARD;
  in[0].ki.wVk = VK_SHIFT;
  in[1].ki.wVk = in[2].ki.wVk = vk;
  in[2].ki.dwFlags = KEYEVENTF_KEYUP;
  in[3].ki.wVk = VK_SHIFT;
  in[3].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(4, in, sizeof in[0]);
}

class Editor {
 public:
  explicit Editor(Install& install, const std::string& args)
      : app_(install.dir.path() + "spotsmith.exe", args),
        boxes_([this](const wintest::Box& b) { return Answer(b); }, app_.pid()) {
    // Either window may be null if it never appears; the tests assert on view and layers.
    view = app_.WaitWindow(kViewClass, text::kTitle);
    layers = app_.WaitWindow(kLayerClass, text::kLayerCaption);
    if (view) picture = wintest::Child(view, kPicture);
  }
  // Picture pixel to screen.
  POINT At(int x, int y) const {
    POINT p{x, y};
    ClientToScreen(picture, &p);
    return p;
  }
  // Moves the pointer and waits until the picture has seen it (the pointer
  // labels follow every move), so input and later messages keep their order.
  void PointTo(int x, int y) {
    winrobot::MouseTo(At(x, y));
    // Both pointer labels must show the new position before this returns.
    const std::string want_x = "X:" + Number(x), want_y = "Y:" + Number(y);
    wintest::PumpUntil(
        [&] {
          return wintest::Text(wintest::Child(view, kPointerX)) == want_x &&
                 wintest::Text(wintest::Child(view, kPointerY)) == want_y;
        },
        10000);
  }
  // Presses just beside `from`; the first move with the button down is at `from`.
  void Drag(POINT from, POINT to) {
    PointTo(from.x - 1, from.y - 1);
    winrobot::ButtonAt(At(from.x - 1, from.y - 1), true);
    // Steps go in quarters with integer division. From (50,50) to (80,70) the points are (50,50),
    // (57,55), (65,60), (72,65), (80,70).
    for (int step = 0; step <= 4; ++step)
      PointTo(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
    winrobot::ButtonAt(At(to.x, to.y), false);
    PointTo(to.x, to.y + 1);  // after the release: ends the drag
  }
  void Click(POINT p) {
    PointTo(p.x, p.y);
    winrobot::ButtonAt(At(p.x, p.y), true);
    winrobot::ButtonAt(At(p.x, p.y), false);
    PointTo(p.x, p.y + 1);
  }
  void Choose(int id, int index) {
    HWND combo = wintest::Child(view, id);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the notice is posted by hand and then allowed to
    // settle.
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    PostMessageA(view, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    winrobot::Settle(view);
  }
  void SelectLine(int i) {
    HWND list = wintest::Child(layers, kLayerList);
    // LB_SETCURSEL does not notify either; the sent LBN_SELCHANGE is handled before this returns.
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    SendMessageA(layers, WM_COMMAND, MAKEWPARAM(kLayerList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  }
  std::string RegionText() {
    HWND w = winrobot::FindTop(app_.pid(), kTextClass);
    return w ? wintest::Text(wintest::Child(w, kRegionText)) : "";
  }
  std::vector<wintest::Box> Boxes() const { return boxes_.Seen(); }
  winrobot::Program& app() { return app_; }

  HWND view = nullptr, layers = nullptr, picture = nullptr;
  bool reflect = false;  // the answer to "apply the changes?" at the exit

 private:
  int Answer(const wintest::Box& b) {
    // The exit question, two texts joined by a CR, gets reflect. Any other box gets Yes if it
    // offers Yes, else OK.
    if (b.text == text::kAskReflect + std::string("\r") + text::kAskReflect2) return reflect ? IDYES : IDNO;
    return b.Has(IDYES) ? IDYES : IDOK;
  }
  winrobot::Program app_;
  wintest::BoxWatch boxes_;
};

class SpotsmithProgram : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { wintest::BeDpiAware(); }
};

std::string Shot(const std::string& name) { return wintest::BuildSubdir("screenshots") + name; }

void ExpectOffset(const std::string& path, const imagekit::HeaderLayout& layout, int x, int y) {
  // The -1 starting values make a read that sets nothing show up as a mismatch.
  int16_t rx = -1, ry = -1;
  ASSERT_EQ(imagekit::ReadHeaderOffset(path, layout, &rx, &ry), 0) << path;
  EXPECT_EQ(rx, x) << path;
  EXPECT_EQ(ry, y) << path;
}

TEST_F(SpotsmithProgram, WholeSession) {
  winrobot::LogPixels dpi(96);
  Install install;
  const std::string a = install.Picture("a.hpg", 200, 150, 10, 10, 1);
  const std::string b = install.Picture("b.gao", 160, 120, 300, 40, 2);
  const std::string c = install.Picture("c.png", 150, 100, 0, 0, 3);
  const std::string d = install.Picture("d.hpg", 120, 90, 400, 300, 4);
  std::string a_before;
  // The bytes of a before the apply, to compare with its .bak file.
  standin::ReadFile(a, &a_before);

  // Two pictures come in through the command line.
  Editor ed(install, a + " " + b);
  ASSERT_NE(ed.view, nullptr);
  ASSERT_NE(ed.layers, nullptr);
  // The expected start of each layer line, before its path.
  const std::string on = "\x81\x9B \x81\x9B ";
  EXPECT_EQ(wintest::ListItems(wintest::Child(ed.layers, kLayerList)), (std::vector<std::string>{on + a, on + b}));

  // The open dialog: into img, c.png, open.
  PostMessageA(ed.view, WM_COMMAND, kMenuOpen, 0);
  HWND open = nullptr;
  ASSERT_TRUE(wintest::PumpUntil([&] { return (open = winrobot::FindTop(ed.app().pid(), kOpenClass)) != nullptr; }));
  HWND folders = wintest::Child(open, kFolderList);
  auto items = wintest::ListItems(folders);
  auto it = std::find(items.begin(), items.end(), "img");
  ASSERT_NE(it, items.end());
  // Selecting img and sending a double-click enters that folder.
  SendMessageA(folders, LB_SETCURSEL, static_cast<WPARAM>(it - items.begin()), 0);
  SendMessageA(open, WM_COMMAND, MAKEWPARAM(kFolderList, LBN_DBLCLK), reinterpret_cast<LPARAM>(folders));
  EXPECT_EQ(wintest::ListItems(wintest::Child(open, kFileList)),
            (std::vector<std::string>{"a.hpg", "b.gao", "c.png", "d.hpg"}));
  wintest::SetText(wintest::Child(open, kNameBox), "c.png");
  winrobot::Press(wintest::Child(open, kOpenButton));
  winrobot::Settle(ed.view);

  // A real drag from this process onto the layer list.
  RECT list{};
  GetWindowRect(wintest::Child(ed.layers, kLayerList), &list);
  winrobot::MouseTo({list.left + 20, list.top + 20});
  std::string error;
  // The drop point lies inside the list rectangle measured above.
  ASSERT_TRUE(winrobot::DragFiles({d}, {list.left + 40, list.top + 60}, &error)) << error;
  // The dropped file is added asynchronously, so this waits for the fourth line.
  ASSERT_TRUE(wintest::PumpUntil(
      [&] { return wintest::ListItems(wintest::Child(ed.layers, kLayerList)).size() == 4; }));
  EXPECT_EQ(wintest::ListItems(wintest::Child(ed.layers, kLayerList)),
            (std::vector<std::string>{on + a, on + b, on + c, on + d}));

  // Move a by mouse (+30, +20) and keys (Right, Shift+Down: +1, +10).
  ed.SelectLine(0);
  // a starts at offset (10,10); dragging by (+30,+20) gives 40 and 30.
  ed.Drag({50, 50}, {80, 70});
  EXPECT_EQ(wintest::Text(wintest::Child(ed.view, kXBox)), "40");
  EXPECT_EQ(wintest::Text(wintest::Child(ed.view, kYBox)), "30");
  // Right adds 1 to X (41); Shift+Down adds 10 to Y (40).
  winrobot::KeyInput(VK_RIGHT);
  ShiftKey(VK_DOWN);
  // Y changes last, so waiting on it covers both keys.
  wintest::PumpUntil([&] { return wintest::Text(wintest::Child(ed.view, kYBox)) != "30"; }, 10000);
  EXPECT_EQ(wintest::Text(wintest::Child(ed.view, kXBox)), "41");
  EXPECT_EQ(wintest::Text(wintest::Child(ed.view, kYBox)), "40");
  // b by its boxes: x 300 -> 305.
  ed.SelectLine(1);
  // Only X changes; b's Y stays at the 40 it was made with.
  wintest::SetText(wintest::Child(ed.view, kXBox), "305");

  // Apply: yes to the question; the result window is closed.
  winrobot::Press(wintest::Child(ed.view, kApplyButton));
  HWND result = nullptr;
  ASSERT_TRUE(wintest::PumpUntil([&] { return (result = winrobot::FindTop(ed.app().pid(), kResultClass)) != nullptr; },
                                 60000));
  const std::string result_text = wintest::Text(wintest::Child(result, kResultText));
  EXPECT_NE(result_text.find(text::kUpdated), std::string::npos);
  winrobot::Press(wintest::Child(result, kResultClose));
  winrobot::Settle(ed.view);
  // a's header now holds (41,40), and its .bak holds the original bytes.
  ExpectOffset(a, imagekit::kHpgLayout, 41, 40);
  std::string bak;
  ASSERT_TRUE(standin::ReadFile(a + ".bak", &bak));
  EXPECT_EQ(bak, a_before);
  ExpectOffset(b, imagekit::kGaoLayout, 305, 40);
  // b's backup is expected at B.bak in img.
  EXPECT_TRUE(fs::exists(install.images + "B.bak"));

  // Regions by real mouse input.
  ed.Choose(kModeBox, 1);
  ed.Drag({60, 50}, {140, 110});
  EXPECT_EQ(ed.RegionText(), RectangleText({60, 50}, {140, 110}));
  ed.Choose(kKindBox, 1);
  ed.Drag({320, 240}, {360, 270});
  EXPECT_EQ(ed.RegionText(), CircleText({320, 240}, {360, 270}));
  ed.Choose(kKindBox, 2);
  ed.Choose(kColourBox, 1);  // red
  const std::vector<Point> v = {{100, 100}, {300, 80}, {340, 260}, {120, 300}};
  // Each click adds one vertex.
  for (const Point& p : v) ed.Click({p.x, p.y});
  ed.PointTo(400, 400);
  winrobot::Press(wintest::Child(ed.view, kDecideButton));
  // The apply question was seen earlier, so the polygon notice is at least the second box, and it
  // must be the last.
  ASSERT_TRUE(wintest::PumpUntil([&] { return ed.Boxes().size() >= 2; }));
  EXPECT_EQ(ed.Boxes().back().title, text::kPolygonReadyTitle);
  winrobot::Settle(ed.view);
  // The click inside the polygon is the point that PolygonText includes.
  ed.Click({200, 180});
  EXPECT_EQ(ed.RegionText(), PolygonText(v, 200, 180));
  EXPECT_TRUE(wintest::SaveWindowPng(ed.view, Shot("spotsmith-96dpi.png"), &error)) << error;
  EXPECT_TRUE(wintest::SaveWindowPng(ed.layers, Shot("spotsmith-layers-96dpi.png"), &error)) << error;

  // Exit: yes; the changed offsets are not applied again.
  winrobot::Close(ed.view);
  DWORD code = 99;
  ASSERT_TRUE(ed.app().WaitExit(20000, &code));
  EXPECT_EQ(code, 0u);
  std::string ini;
  ASSERT_TRUE(standin::ReadFile(install.dir.path() + "spotsmith.ini", &ini));
  // The file now starts with FrmText_X=, in FormatSettings order, so the exit rewrote the four
  // lines Install put there.
  EXPECT_EQ(ini.rfind("FrmText_X=", 0), 0u);
  // An empty password is still saved as its own line.
  EXPECT_NE(ini.find("\r\nPassword=\r\n"), std::string::npos);
  // The No answer leaves the applied offset of a unchanged.
  ExpectOffset(a, imagekit::kHpgLayout, 41, 40);
}

TEST_F(SpotsmithProgram, PolygonAt144Dpi) {
  // At 144 dpi, picture pixels and screen points differ, which At and the pointer labels must
  // handle.
  winrobot::LogPixels dpi(144);
  Install install;
  const std::string a = install.Picture("a.hpg", 300, 200, 0, 0, 1);
  const std::string b = install.Picture("b.png", 200, 150, 150, 100, 2);
  Editor ed(install, a + " " + b);
  ASSERT_NE(ed.view, nullptr);
  ed.Choose(kModeBox, 1);
  // Polygon kind, with the colour left at its default.
  ed.Choose(kKindBox, 2);
  const std::vector<Point> v = {{40, 40}, {260, 60}, {200, 220}};
  for (const Point& p : v) ed.Click({p.x, p.y});
  ed.PointTo(400, 400);
  winrobot::Press(wintest::Child(ed.view, kDecideButton));
  // No apply came first here, so the first box is the polygon notice.
  ASSERT_TRUE(wintest::PumpUntil([&] { return !ed.Boxes().empty(); }));
  winrobot::Settle(ed.view);
  ed.Click({150, 100});
  EXPECT_EQ(ed.RegionText(), PolygonText(v, 150, 100));
  std::string error;
  EXPECT_TRUE(wintest::SaveWindowPng(ed.view, Shot("spotsmith-144dpi.png"), &error)) << error;
  EXPECT_TRUE(wintest::SaveWindowPng(ed.layers, Shot("spotsmith-layers-144dpi.png"), &error)) << error;
  winrobot::Close(ed.view);
  ASSERT_TRUE(ed.app().WaitExit(20000));
}

}  // namespace
}  // namespace spotsmith
