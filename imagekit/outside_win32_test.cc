#include "outside_win32.h"

#include <gtest/gtest.h>

#include <vector>

#include "files.h"
#include "headers.h"
#include "outside.h"
#include "paths.h"
#include "picture.h"
#include "process.h"
#include "test_util.h"

namespace imagekit {
namespace {

using testing::TempDir;

// A 32-bit top-down DIB section selected into a memory DC.
struct Canvas {
  Canvas(int w, int h, COLORREF fill) : width(w), height(h) {
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    // A negative height makes the DIB top-down, so row y starts at bits[y * width].
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    // The old object is kept so that the destructor can select it back before deleting the bitmap.
    old = SelectObject(dc, bmp);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) SetPixelV(dc, x, y, fill);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  COLORREF At(int x, int y) const {
    // GdiFlush makes pending GDI drawing reach the bits before they are read directly. Each 32-bit
    // value holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, and is unpacked into
    // a COLORREF.
    GdiFlush();
    uint32_t v = bits[y * width + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  int width, height;
  HBITMAP bmp;
  HDC dc;
  HGDIOBJ old;
  uint32_t* bits = nullptr;
};

// RGB of a bitmap's pixel (any depth).
COLORREF PixelOf(HBITMAP bmp, int x, int y) {
  // A temporary DC is needed because GetPixel reads through a DC, and the bitmap must not be
  // selected into another DC at the time.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  COLORREF c = GetPixel(dc, x, y);
  SelectObject(dc, old);
  DeleteDC(dc);
  return c;
}

COLORREF ColourOf(const standin::Picture& p, int x, int y) {
  // Unpacks the picture's value the same way Canvas::At does, so pixels can be compared with
  // GetPixel results.
  uint32_t v = p.At(x, y);
  return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

int g_timer_ticks = 0;
// Counts each WM_TIMER delivered, which only happens while some loop dispatches messages.
LRESULT CALLBACK CountTimer(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER) ++g_timer_ticks;
  return DefWindowProcA(hwnd, msg, wp, lp);
}

TEST(OutsideWin32, WindowMessagesAreHandledWhileTheConverterRuns) {
  TempDir dir;
  standin::WriteFile(dir.Path("slow.hpg"), standin::EncodeHpg(standin::Pattern(4, 4, 1), 0, 0));
  WNDCLASSA wc = {};
  wc.lpfnWndProc = CountTimer;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "ImagekitTimerTest";
  RegisterClassA(&wc);
  // HWND_MESSAGE makes a message-only window; its 20 ms timer should tick at least three times
  // during the run.
  HWND hwnd = CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  ASSERT_TRUE(hwnd);
  SetTimer(hwnd, 1, 20, nullptr);
  g_timer_ticks = 0;
  SystemRunner runner;
  std::string command = "GILDCAST.EXE " + ShortPathOf(dir.Path("slow.hpg")) + " -w500 -o" + ShortPathOf(dir.Path()) + " 0 0";
  EXPECT_EQ(runner.RunAndWait(command), 0);
  KillTimer(hwnd, 1);
  DestroyWindow(hwnd);
  EXPECT_TRUE(PathExists(dir.Path("slow.GAO")));
  EXPECT_GE(g_timer_ticks, 3);
  // A converter that cannot start yields kNotStarted rather than a converter status.
  EXPECT_EQ(runner.RunAndWait("NO_SUCH_CONVERTER.EXE x -o. 0 0"), kNotStarted);
}

// An HPG through the converter and back through the plug-in.
TEST(OutsideWin32, RoundTripThroughTheStandIns) {
  TempDir dir;
  const standin::Picture picture = standin::Pattern(24, 16, 5);
  // The space in the name is why the short forms are used below, since ConverterCommand adds no
  // quotes.
  std::string hpg = dir.Path("Round Trip.hpg");
  ASSERT_TRUE(standin::WriteFile(hpg, standin::EncodeHpg(picture, 7, 9)));
  kit::RecordingPrompt prompt;
  int16_t x = 0, y = 0;
  ASSERT_EQ(ReadHpgOffset(hpg, &x, &y, prompt), 0);
  EXPECT_EQ(x, 7);
  // The offset is rewritten to 300,45, and the same values go to the converter; the GAO must carry
  // them.
  ASSERT_EQ(WriteHpgOffset(hpg, 300, 45), 0);

  std::string short_hpg = ShortPathOf(hpg);
  std::string out_dir = ShortPathOf(FolderOf(hpg));
  ASSERT_EQ(out_dir.back(), '\\');
  SystemRunner runner;
  ASSERT_EQ(RunConverter(short_hpg, out_dir, 300, 45, 0, runner), 0);
  // The converter names its output after the upper-cased short base name, with ".GAO", in out_dir.
  std::string gao = out_dir + BaseNameOf(ToUpper(short_hpg)) + ".GAO";
  ASSERT_TRUE(PathExists(gao)) << gao;
  ASSERT_EQ(ReadGaoOffset(gao, &x, &y, prompt), 0);
  EXPECT_EQ(x, 300);
  EXPECT_EQ(y, 45);
  EXPECT_TRUE(prompt.shown.empty());

  // One cSPI serves both files, so the plug-in is loaded once and reused.
  cSPI spi;
  for (const std::string& path : {hpg, gao}) {
    SCOPED_TRACE(path);
    PluginPicture info;
    int status = -1;
    HBITMAP bmp = DrawPictureWithPlugin(spi, path, &info, &status);
    ASSERT_TRUE(bmp);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(info.width, 24);
    EXPECT_EQ(info.height, 16);
    // The plug-in reports depth 32 for the GAO and 24 for the HPG, yet every pixel must still
    // match the source pattern.
    EXPECT_EQ(info.depth, path == gao ? 32 : 24);
    int differ = 0;
    for (int py = 0; py < 16; ++py)
      for (int px = 0; px < 24; ++px) differ += PixelOf(bmp, px, py) != ColourOf(picture, px, py);
    EXPECT_EQ(differ, 0);
    DeleteObject(bmp);
  }
}

TEST(OutsideWin32, FailedDecodes) {
  TempDir dir;
  std::string text = dir.Write("note.hpg", "not a picture");
  std::string cut = dir.Path("cut.gao");
  std::string gao = standin::EncodeGao(standin::Pattern(8, 8, 0), 0, 0);
  // Dropping the last ten bytes makes a GAO that fails to decode.
  standin::WriteFile(cut, gao.substr(0, gao.size() - 10));
  cSPI spi;
  PluginPicture info;
  int status = 0;
  // A text file has no size, so no bitmap is made and the status is -9.
  EXPECT_EQ(DrawPictureWithPlugin(spi, text, &info, &status), nullptr);
  EXPECT_EQ(status, -9);
  EXPECT_EQ(DrawPictureWithPlugin(spi, dir.Path("none.hpg"), &info, &status), nullptr);
  Canvas canvas(8, 8, RGB(1, 2, 3));
  EXPECT_EQ(spi.SDrawPic(cut, canvas.dc, &info), -9);
  // A failed transfer leaves the canvas as it was filled.
  EXPECT_EQ(canvas.At(0, 0), RGB(1, 2, 3));
  cSPI missing("no_such_plugin.spi");
  standin::WriteFile(dir.Path("ok.gao"), gao);
  // A plug-in library that cannot be loaded makes GetInfo return -9, while the loaded one reads
  // the same file.
  EXPECT_EQ(missing.GetInfo(dir.Path("ok.gao"), &info), -9);
  EXPECT_EQ(spi.GetInfo(dir.Path("ok.gao"), &info), 0);
}

TEST(OutsideWin32, TransparentDrawingKeepsTheDestinationUnderTheCornerColour) {
  const COLORREF key = RGB(0, 254, 0), back = RGB(0, 0, 200);
  Canvas src(4, 3, RGB(10, 20, 30));
  // The entries (0, 254, 1) and (0, 0, 200) differ from the key or equal the background, which
  // checks that only exact key pixels are skipped.
  const COLORREF colours[3][4] = {
      {RGB(200, 0, 0), key, RGB(1, 2, 3), RGB(0, 254, 1)},
      {key, key, RGB(9, 9, 9), RGB(255, 255, 255)},
      {key, RGB(0, 0, 0), key, RGB(0, 0, 200)},
  };
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) SetPixelV(src.dc, x, y, colours[y][x]);
  for (bool opaque : {false, true}) {
    SCOPED_TRACE(opaque);
    Canvas dest(8, 8, back);
    Canvas cover(8, 8, RGB(255, 255, 255));
    // Draws the 4 x 3 source at (2, 3) onto an 8 x 8 background and a white cover.
    DrawTransparent(dest.dc, 2, 3, 4, 3, src.dc, key, cover.dc, opaque);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        bool inside = x >= 2 && x < 6 && y >= 3 && y < 6;
        COLORREF s = inside ? colours[y - 3][x - 2] : 0;
        // A pixel shows when it lies inside the rectangle and is either drawn opaque or differs
        // from the key; shown pixels turn black in cover.
        bool shows = inside && (opaque || s != key);
        EXPECT_EQ(dest.At(x, y), shows ? s : back) << x << "," << y;
        EXPECT_EQ(cover.At(x, y), shows ? RGB(0, 0, 0) : RGB(255, 255, 255)) << x << "," << y;
      }
  }
}

// The stand-ins built beside this test pass the start-up checks.
TEST(OutsideWin32, StandInsPassTheStartUpChecks) {
  kit::RecordingPrompt prompt;
  EXPECT_TRUE(CheckOutsideFiles(ProgramFolder(), "", "SPOTSMITH.EXE", prompt));
  EXPECT_TRUE(prompt.shown.empty());
}

TEST(OutsideWin32, PresenceMutex) {
  const char* name = "ImagekitTestPresence";
  PresenceMutex first, second, third;
  EXPECT_EQ(first.Create(name), 0);
  // While first holds the name, second gets -1; after Release the name is free, so third gets 0.
  EXPECT_EQ(second.Create(name), -1);
  first.Release();
  EXPECT_EQ(third.Create(name), 0);
  third.Release();
  PresenceMutex app;
  EXPECT_EQ(app.Create(), 0);
  // Opening the default name proves Create without an argument made it.
  HANDLE h = OpenMutexA(SYNCHRONIZE, FALSE, "TSpotsmithWndMutex");
  EXPECT_TRUE(h);
  if (h) CloseHandle(h);
}

TEST(OutsideWin32, MakerPage) {
  TempDir dir;
  kit::RecordingPrompt prompt;
  std::vector<std::string> opened;
  INT_PTR result = 0;
  ShellOpener open = [&](HWND, const std::string& path, const std::string& folder) {
    opened.push_back(path + "|" + folder);
    return result;
  };
  // An empty address writes no file and calls no opener.
  OpenMakerPage(nullptr, dir.Path(), "", prompt, open);
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(testing::Exists(dir.Path("VENDOR.URL")));

  OpenMakerPage(nullptr, dir.Path(), kMakerAddress, prompt, open);
  EXPECT_EQ(testing::ReadAll(dir.Path("VENDOR.URL")),
            "[InternetShortcut]\r\nURL=https://quenby.example/lumet/\r\nModified = C0EBFB793596C001AB\r\n");
  // "メモリまたはリソースが足りません。"
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{"\x83\x81\x83\x82\x83\x8A\x82\xDC\x82\xBD\x82\xCD\x83\x8A\x83\x5C"
                                                     "\x81[\x83X\x82\xAA\x91\xAB\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B"});
  // Results 2 and 42 tell nothing, so one message remains after three opens.
  result = 2;  // other failures say nothing
  OpenMakerPage(nullptr, dir.Path(), kMakerAddress, prompt, open);
  result = 42;
  OpenMakerPage(nullptr, dir.Path(), kMakerAddress, prompt, open);
  EXPECT_EQ(prompt.shown.size(), 1u);
  ASSERT_EQ(opened.size(), 3u);
  // The opener receives the shortcut's full path and the program folder as its working folder.
  EXPECT_EQ(opened[0], JoinPath(dir.Path(), "VENDOR.URL") + "|" + dir.Path());
}

}  // namespace
}  // namespace imagekit
