// The tree's background picture, its custom drawing, the plug-ins and the
// picture dialog, in this process.
#include <gtest/gtest.h>
#include <windows.h>
#include <dlgs.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdint>
#include <functional>

#include "background_win32.h"
#include "main_window_win32.h"
#include "msgbox.h"
#include "picture_dialog_win32.h"
#include "picture_test_util.h"
#include "png_writer.h"
#include "preview_pane_win32.h"
#include "resource.h"
#include "screenshot.h"
#include "texts.h"
#include "window_test_util.h"
#include "wintest.h"

namespace sprigwell {
namespace {

using Rgb = std::uint32_t;  // 0xRRGGBB
// The colour the tree lines are drawn in, also expected behind the selected row's text.
constexpr Rgb kGrey = 0x808080;
// SetUp and TearDown delete this settings key, so each test starts without a saved picture.
constexpr char kKey[] = "sprigwell_background_test";
// CRLF-ended script with one action, one function and two variables for Fill.
constexpr char kScript[] = "action main@(x){}\r\nint m_x;\r\nint count;\r\nfunction helper(){}\r\n";

// A 24-bit bottom-up BMP of width x height with the pixel colours of `at`.
std::string Bmp(int width, int height, const std::function<Rgb(int, int)>& at) {
  // Each pixel row is padded to a multiple of four bytes: width 40 gives 120, while width 5 would
  // give 15 rounded up to 16.
  const int stride = (width * 3 + 3) / 4 * 4;
  // The headers take 54 bytes: the 14-byte file header and the 40-byte info header.
  std::string bytes(54 + std::size_t(stride) * height, '\0');
  // Writes value little-endian into size bytes.
  auto put = [&](std::size_t pos, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[pos + i] = static_cast<char>(value >> (8 * i));
  };
  bytes[0] = 'B', bytes[1] = 'M';
  // Offset 2 holds the total file size and 10 the offset of the pixel data. Offset 14 holds the
  // info header size, 18 and 22 the width and height, 26 one plane and 28 the 24 bits per pixel.
  put(2, static_cast<std::uint32_t>(bytes.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, width, 4);
  put(22, height, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // A positive height means rows are stored bottom-up, so image row y lands in stored row
      // height - 1 - y.
      const std::size_t pos = 54 + std::size_t(height - 1 - y) * stride + x * 3;
      // Low byte first, 0xRRGGBB is stored as blue, green, red, the order 24-bit BMP pixels use.
      put(pos, at(x, y), 3);  // B, G, R
    }
  }
  return bytes;
}

// A gradient that changes at every pixel in both directions, so a shifted tile shows. Red runs
// from 20 to 215 across 40 columns, green from 10 to 213 down 30 rows.
Rgb Small(int x, int y) { return Rgb((20 + x * 5) << 16 | (10 + y * 7) << 8 | 180); }
// Red and green wrap every 256 pixels; at 700x500 the picture is larger than the view, so only its
// top-left can show.
Rgb Large(int x, int y) { return Rgb((x & 255) << 16 | (y & 255) << 8 | 60); }

// The tree's client area as the screen shows it.
class Shot {
 public:
  explicit Shot(HWND window) {
    // The full redraw and pump make the screen current before it is captured.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    wintest::Pump();
    GetClientRect(window, &rect_);
    // Converts client coordinates to screen coordinates, because the capture reads from the
    // screen.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect_), 2);
    pixels_ = wintest::CaptureScreen(rect_);
  }
  int width() const { return rect_.right - rect_.left; }
  int height() const { return rect_.bottom - rect_.top; }
  Rgb at(int x, int y) const {
    // Three bytes per pixel, row after row, read as red, green, blue.
    const std::size_t i = (std::size_t(y) * width() + x) * 3;
    return Rgb(pixels_[i]) << 16 | Rgb(pixels_[i + 1]) << 8 | pixels_[i + 2];
  }
  // Pixels in [left, right) x [top, bottom) that differ from `expected`, as text.
  std::string Differences(int left, int top, int right, int bottom, const std::function<Rgb(int, int)>& expected) {
    std::string out;
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        if (at(x, y) == expected(x, y)) continue;
        // Only the first five mismatches are listed; the rest are only counted.
        if (++count <= 5) {
          char line[80];
          wsprintfA(line, "(%d,%d) %06x not %06x\n", x, y, at(x, y), expected(x, y));
          out += line;
        }
      }
    }
    // An empty string means every pixel matched, which is what the tests compare against.
    return count ? out + std::to_string(count) + " differ" : out;
  }

 private:
  RECT rect_;
  std::vector<std::uint8_t> pixels_;
};

class BackgroundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CoInitialize(nullptr);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    wndtest::DeleteSettings(kKey);
    // An empty ini file in the temporary folder, passed as the window's ini in Open.
    dir_.Write("sprigwell.ini", "");
  }
  void TearDown() override {
    // The window is destroyed before the settings are deleted and COM is uninitialised.
    window_.reset();
    wndtest::DeleteSettings(kKey);
    CoUninitialize();
  }
  MainWindow& Open() {
    MainWindowOptions options;
    options.settings_key = kKey;
    options.ini = dir_.path() + "sprigwell.ini";
    options.quit_on_close = false;
    window_ = std::make_unique<MainWindow>(options);
    // The painter is built on the window's tree lock and handed over; painter_ keeps a plain
    // pointer to the object the window now owns.
    auto painter = std::make_unique<BackgroundPainter>(window_->tree_lock());
    painter_ = painter.get();
    window_->SetPainter(std::move(painter));
    EXPECT_NE(nullptr, window_->Create(GetModuleHandleA(nullptr), SW_SHOW));
    // A fixed 400x360 window keeps the pixel positions checked below stable.
    SetWindowPos(window_->hwnd(), nullptr, 0, 0, 400, 360, SWP_NOZORDER);
    wintest::Pump();
    return *window_;
  }
  void Close() { window_.reset(); }
  HWND tree() { return window_->tree_view(); }
  // Paths name items by their texts joined with "/", as in "Default/Var/int m_x".
  HTREEITEM Item(const std::string& path) { return wndtest::ItemAt(tree(), path); }
  int Top(const std::string& path) {
    RECT r{};
    TreeView_GetItemRect(tree(), Item(path), &r, FALSE);
    return r.top;
  }
  // The sample tree, three levels, all open.
  void Fill() {
    // Files reach the tree by a simulated drop.
    wintest::DropFiles(tree(), {dir_.Write("a.dde", kScript)});
    for (const char* folder : {"Default", "Default/Action", "Default/Function", "Default/Var", "Default/File"})
      TreeView_Expand(tree(), Item(folder), TVE_EXPAND);
    // The selected row is "function helper()", whose colours are checked in the first test.
    TreeView_SelectItem(tree(), Item("Default/Function/function helper()"));
    wintest::Pump();
  }

  wintest::TempFolder dir_;
  std::unique_ptr<MainWindow> window_;
  BackgroundPainter* painter_ = nullptr;
};

TEST_F(BackgroundTest, TiledPictureUnderCustomDrawnItems) {
  const std::string small = dir_.Write("small.bmp", Bmp(40, 30, Small));
  Open();
  Fill();
  painter_->SetImage(small);
  EXPECT_EQ(40, painter_->picture_size().cx);
  EXPECT_EQ(30, painter_->picture_size().cy);

  Shot shot(tree());
  // The expected colour wherever the picture shows: the 40x30 picture repeated from the view's
  // top-left.
  auto tile = [](int x, int y) { return Small(x % 40, y % 30); };
  // Below the last row only the picture shows, repeated across and down.
  RECT last{};
  TreeView_GetItemRect(tree(), Item("Default/File/a.dde"), &last, FALSE);
  // Requires at least 40 pixels of empty area below the last row to check.
  ASSERT_LT(last.bottom + 40, shot.height());
  EXPECT_EQ("", shot.Differences(0, last.bottom, shot.width(), shot.height(), tile));

  // The lines of a declaration with a later sibling whose folder has one too:
  // "Default/Var/int m_x", at x = 36.
  {
    const int top = Top("Default/Var/int m_x");
    auto expected = [&](int x, int y) {
      // Grey where the horizontal line at row top + 9 runs from x 45 to 53, and where the vertical
      // line at x 45 spans the 16-pixel row toward the later sibling. Grey also at x 27, where the
      // parent folder's line passes down; the picture shows everywhere else.
      const bool line = (y == top + 9 && x >= 45 && x <= 53) || (x == 45 && y >= top && y < top + 16) ||
                        (x == 27 && y >= top && y < top + 16);
      return line ? kGrey : tile(x, y);
    };
    EXPECT_EQ("", shot.Differences(0, top, 54, top + 16, expected)) << "m_x";
  }
  // The last declaration of the last folder: no line down, no ancestor line.
  {
    const int top = Top("Default/File/a.dde");
    auto expected = [&](int x, int y) {
      // Without a later sibling the vertical line stops at the horizontal one, and with no
      // ancestor line the x 27 column shows the picture.
      const bool line = (y == top + 9 && x >= 45 && x <= 53) || (x == 45 && y >= top && y <= top + 9);
      return line ? kGrey : tile(x, y);
    };
    EXPECT_EQ("", shot.Differences(0, top, 54, top + 16, expected)) << "a.dde";
  }
  // A folder between its siblings: the line left of its button and between button and icon.
  {
    const int top = Top("Default/Var");
    // Grey at x 34 and 35 on the folder's row, at row top + 9.
    EXPECT_EQ(kGrey, shot.at(34, top + 9));
    EXPECT_EQ(kGrey, shot.at(35, top + 9));
    // x 9 is left of the project's row; with no later project there is no line there, only the
    // picture.
    EXPECT_EQ(tile(9, top + 4), shot.at(9, top + 4));  // the project has no later sibling
  }
  // Text: white over the picture; the selected row black on grey.
  auto count = [&](const std::string& path, Rgb colour, const Shot* in = nullptr) {
    const Shot& s = in ? *in : shot;
    RECT text{};
    TreeView_GetItemRect(tree(), Item(path), &text, FALSE);
    int n = 0;
    // "Default/" is eight characters, so a slash from index 8 on marks a third level:
    // "Default/Var" is depth 1 and "Default/Var/int count" depth 2. Counting starts 18 pixels
    // further right per level.
    const int depth = path == "Default" ? 0 : path.find('/', 8) == std::string::npos ? 1 : 2;
    for (int y = text.top; y < text.bottom; ++y)
      for (int x = 18 * depth + 38; x < s.width(); ++x) n += s.at(x, y) == colour;
    return n;
  };
  // Unselected text is white over the picture.
  EXPECT_GT(count("Default/Var/int count", 0xFFFFFF), 10);
  EXPECT_GT(count("Default/Function/function helper()", kGrey), 40);
  EXPECT_GT(count("Default/Function/function helper()", 0x000000), 10);
  // Inverting the grey 0x808080 gives 0x7F7F7F.
  EXPECT_GT(count("Default/Function/function helper()", 0x7F7F7F), 20);  // the focus rectangle inverts
  SetFocus(window_->status_bar());
  {
    Shot unfocused(tree());
    // Without focus the selected row has neither white nor the inverted focus colour.
    EXPECT_EQ(0, count("Default/Function/function helper()", 0xFFFFFF, &unfocused));
    EXPECT_EQ(0, count("Default/Function/function helper()", 0x7F7F7F, &unfocused));
  }
  SetFocus(tree());
  std::string error;
  // The screenshot goes to the build's screenshots folder, and error receives the reason if
  // writing fails.
  EXPECT_TRUE(wintest::SaveWindowPng(window_->hwnd(), wintest::BuildSubdir("screenshots") +
                                                          "sprigwell_background.png", &error))
      << error;

  // Collapsing repaints the whole view: rows that moved show the picture again.
  TreeView_Expand(tree(), Item("Default/Var"), TVE_COLLAPSE);
  // Collapsing Var moves a.dde's row up.
  wintest::Pump();
  {
    Shot again(tree());
    // The rect is read again because the rows moved.
    TreeView_GetItemRect(tree(), Item("Default/File/a.dde"), &last, FALSE);
    EXPECT_EQ("", again.Differences(0, last.bottom, again.width(), again.height(), tile));
  }

  // Removing the picture gives the tree's own drawing back.
  SendMessageA(window_->hwnd(), WM_COMMAND, IDM_NO_BACKGROUND, 0);
  // The menu command clears the saved path along with the picture.
  EXPECT_EQ("", painter_->image());
  Shot plain(tree());
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  // COLORREF holds red in its low byte, so the colour is rebuilt as 0xRRGGBB to compare with the
  // capture.
  const Rgb white = Rgb(GetRValue(window)) << 16 | Rgb(GetGValue(window)) << 8 | GetBValue(window);
  EXPECT_EQ("", plain.Differences(0, last.bottom, plain.width(), plain.height(), [&](int, int) { return white; }));
}

TEST_F(BackgroundTest, LargePictureShowsItsTopLeftAndSurvivesARestart) {
  const std::string large = dir_.Write("large.bmp", Bmp(700, 500, Large));
  Open();
  painter_->SetImage(large);
  {
    Shot shot(tree());
    RECT last{};
    TreeView_GetItemRect(tree(), TreeView_GetLastVisible(tree()), &last, FALSE);
    // The picture is not repeated and its coordinates match the view's from the top-left, so Large
    // gives the expected colour directly.
    EXPECT_EQ("", shot.Differences(0, last.bottom, shot.width(), shot.height(), Large));
  }
  // Closing saves the picture's path under kKey for the next Open.
  Close();

  // The path is saved and the picture decoded again at start.
  Open();
  EXPECT_EQ(large, painter_->image());
  EXPECT_EQ(700, painter_->picture_size().cx);
  Close();

  // Gone at the next start: no picture, and the path is saved again unchanged.
  DeleteFileA(large.c_str());
  Open();
  // The missing file leaves the path in place with no picture, and the next start shows the path
  // was saved unchanged.
  EXPECT_EQ(large, painter_->image());
  EXPECT_EQ(0, painter_->picture_size().cx);
  Close();
  Open();
  EXPECT_EQ(large, painter_->image());
}

TEST_F(BackgroundTest, UndecodableFileLeavesNoPicture) {
  const std::string text = dir_.Write("note.bmp", "not a picture");
  const std::string empty = dir_.Write("empty.bmp", "");
  Open();
  // Text, an empty file and a missing path each keep the path and leave no picture.
  for (const std::string& path : {text, empty, dir_.path() + "missing.bmp"}) {
    painter_->SetImage(path);
    EXPECT_EQ(path, painter_->image());
    EXPECT_EQ(0, painter_->picture_size().cx) << path;
  }
}

// No plug-in at all: a PNG decodes through the system's image codecs.
TEST_F(BackgroundTest, PngWithoutPluginsThroughTheSystemCodecs) {
  // The same pixels as Small, as RGB bytes for the PNG writer.
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const Rgb c = Small(x, y);
      rgb.insert(rgb.end(), {std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)});
    }
  std::string error;
  const std::string png = dir_.path() + "small.png";
  ASSERT_TRUE(wintest::WritePng(png, 40, 30, rgb, &error)) << error;
  // An empty folder is the only plug-in folder, so no plug-in can decode the PNG.
  wintest::TempFolder nothing;
  MainWindowOptions options;
  options.settings_key = kKey;
  options.ini = dir_.path() + "sprigwell.ini";
  options.quit_on_close = false;
  window_ = std::make_unique<MainWindow>(options);
  // Drops the trailing separator that path() ends with before passing the folder on.
  const std::string folder = nothing.path().substr(0, nothing.path().size() - 1);
  auto painter = std::make_unique<BackgroundPainter>(window_->tree_lock(),
                                                     [&] { return std::vector<std::string>{folder}; });
  painter_ = painter.get();
  window_->SetPainter(std::move(painter));
  ASSERT_NE(nullptr, window_->Create(GetModuleHandleA(nullptr), SW_SHOW));
  painter_->SetImage(png);
  EXPECT_EQ(40, painter_->picture_size().cx);
  EXPECT_EQ(30, painter_->picture_size().cy);
  Shot shot(tree());
  RECT last{};
  TreeView_GetItemRect(tree(), TreeView_GetLastVisible(tree()), &last, FALSE);
  EXPECT_EQ("", shot.Differences(0, last.bottom, shot.width(), shot.height(),
                                 [](int x, int y) { return Small(x % 40, y % 30); }));
}

// The folder of the running executable, without its trailing backslash.
std::string ProgramFolder() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\'));
}

TEST(Plugins, OnlyLibrariesWithEveryEntryPointLoad) {
  wintest::TempFolder dir;
  const std::string bin = ProgramFolder();
  // The broken library and the working one are copied from beside the test program into one
  // folder, together with a text file.
  ASSERT_TRUE(CopyFileA((bin + "\\broken.spi.test").c_str(), (dir.path() + "broken.spi").c_str(), FALSE));
  ASSERT_TRUE(CopyFileA((bin + "\\lumet.spi").c_str(), (dir.path() + "lumet.spi").c_str(), FALSE));
  dir.Write("junk.spi", "not a library");
  const std::string folder = dir.path().substr(0, dir.path().size() - 1);
  // Of the three files only lumet.spi loads, and listing the folder twice does not load it twice.
  TPluginList plugins = FindPlugins({folder, folder});  // the same folder twice counts once
  ASSERT_EQ(1u, plugins.size());
  // Three pattern pairs: the plug-in's first, the system's own picture types last.
  const std::vector<PatternPair> pairs = PluginPatterns(plugins);
  ASSERT_EQ(3u, pairs.size());
  EXPECT_EQ("*.hpg", pairs[0].pattern);
  EXPECT_EQ("HPG picture", pairs[0].description);
  EXPECT_EQ("*.bmp;*.png;*.jpg;*.jpeg", pairs[2].pattern);

  // Nothing found: the dialog says so and leaves the picture alone.
  wintest::TempFolder none;
  // Message boxes are answered with OK and recorded, so the dialog's report can be checked.
  wintest::BoxWatch boxes(IDOK);
  const std::string nowhere = none.path().substr(0, none.path().size() - 1);
  // With no plug-ins in the only folder, the dialog reports that nothing was found and returns
  // false.
  EXPECT_FALSE(ChoosePicture(nullptr, "x.bmp", [&] { return std::vector<std::string>{nowhere}; }));
  ASSERT_EQ(1u, boxes.Seen().size());
  EXPECT_EQ(texts::kNoPictureFiles, boxes.Seen()[0].text);
  EXPECT_EQ(texts::kNoPictureFilesTitle, boxes.Seen()[0].title);
}

TEST(Shortcuts, LinkResolvesToItsTarget) {
  CoInitialize(nullptr);
  wintest::TempFolder dir;
  const std::string target = dir.Write("pic.bmp", Bmp(4, 4, Small));
  // An uppercase ".LNK" extension still resolves.
  ASSERT_TRUE(wndtest::MakeShortcut(target, dir.path() + "pic.LNK"));
  EXPECT_EQ(target, ResolvedShortcut(dir.path() + "pic.LNK"));
  // A path that is not a shortcut comes back unchanged.
  EXPECT_EQ(target, ResolvedShortcut(target));
  CoUninitialize();
}

// The dialog: a picture selected in its list is previewed, fitted, with its size.
TEST_F(BackgroundTest, PictureDialogPreviewsTheSelection) {
  const std::string pic = dir_.Write("wide.bmp", Bmp(300, 100, Large));
  Open();
  // The current picture does not exist; the dialog's initial name is checked against "none" below.
  painter_->SetImage(dir_.path() + "none&more.bmp");
  std::string label, initial;
  SIZE shown{};
  std::optional<PreviewPlace> place;
  RECT pane_rect{}, list_rect{};
  // Runs once a standard dialog window appears, reads what the picture dialog shows, selects
  // wide.bmp, then closes the dialog with OK.
  wndtest::DialogWatch watch("#32770", [&](HWND dialog) {
    char name[MAX_PATH] = {};
    // The file name lives in combo cmb13 in the newer dialog style and in edit edt1 in the older
    // one, so both are tried.
    GetDlgItemTextA(dialog, cmb13, name, sizeof name);
    if (!name[0]) GetDlgItemTextA(dialog, edt1, name, sizeof name);
    initial = name;
    HWND view = FindWindowExA(dialog, nullptr, "SHELLDLL_DefView", nullptr);
    // The file list is the list view inside the shell view.
    HWND list = view ? FindWindowExA(view, nullptr, "SysListView32", nullptr) : nullptr;
    LVFINDINFOA find{};
    find.flags = LVFI_STRING;
    find.psz = "wide.bmp";
    int index = list ? static_cast<int>(SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1),
                                                      reinterpret_cast<LPARAM>(&find)))
                     : -1;
    // When file extensions are hidden the list shows "wide", so that name is tried next.
    if (index < 0 && list) {
      find.psz = "wide";
      index = static_cast<int>(SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(&find)));
    }
    if (index >= 0) {
      LVITEMA state{};
      // Selecting and focusing the item makes the dialog preview it.
      state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
      SendMessageA(list, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&state));
    }
    PreviewPane* pane = OpenPreviewPane();
    // The pane gets ten seconds to finish, then up to 250 rounds of 20 ms for the picture size to
    // arrive.
    if (pane && pane->WaitDone(10000)) {
      for (int i = 0; i < 250 && pane->picture_size().cx == 0; ++i) {
        // A sent WM_NULL returns only after the pane's window has handled it.
        SendMessageA(pane->hwnd(), WM_NULL, 0, 0);
        Sleep(20);
      }
      SendMessageA(pane->hwnd(), WM_NULL, 0, 0);
      shown = pane->picture_size();
      place = pane->place();
      label = wintest::Text(pane->hwnd());
      GetWindowRect(pane->hwnd(), &pane_rect);
      if (list) GetWindowRect(view, &list_rect);
      wintest::SaveWindowPng(dialog, wintest::BuildSubdir("screenshots") + "sprigwell_picture_dialog.png");
    }
    SetDlgItemTextA(dialog, edt1, pic.c_str());
    // When edt1 is absent, the path goes into cmb13 instead.
    if (!GetDlgItem(dialog, edt1)) SetDlgItemTextA(dialog, cmb13, pic.c_str());
    wndtest::PressButton(dialog, IDOK);
  });
  // The dialog is modal, so the callback above has run by the time the command returns.
  SendMessageA(window_->hwnd(), WM_COMMAND, IDM_BACKGROUND, 0);
  ASSERT_TRUE(watch.seen());
  EXPECT_EQ("none", initial);
  EXPECT_EQ(300, shown.cx);
  EXPECT_EQ(100, shown.cy);
  EXPECT_EQ("(300x100)", label);
  ASSERT_TRUE(place.has_value());
  // The preview area is the pane's window less 2 pixels in width and height.
  const int area_width = pane_rect.right - pane_rect.left - 2, area_height = pane_rect.bottom - pane_rect.top - 2;
  EXPECT_EQ(FitPreview(300, 100, area_width, area_height, 1.0), place);
  // A 3:1 picture fills the area's full width.
  EXPECT_EQ(area_width, place->width);
  // The pane sits to the right of the file list.
  EXPECT_GE(pane_rect.left, list_rect.right);  // beside the file list
  EXPECT_EQ(pic, painter_->image());
  EXPECT_EQ(300, painter_->picture_size().cx);
}

}  // namespace
}  // namespace sprigwell
