// The whole program sprigwell.exe, started and driven from outside.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "main_window_win32.h"
#include "msgbox.h"
#include "remote.h"
#include "resource.h"
#include "robot.h"
#include "screenshot.h"
#include "window_test_util.h"
#include "wintest.h"

namespace sprigwell {
namespace {

// The program's settings key under HKEY_CURRENT_USER. Every test clears it at start and end, so
// each run begins with no saved settings.
constexpr char kRoot[] = "Software\\Quenby\\Lumet\\sprigwell";

// Flattens the tree to one line per row, indented two spaces per depth level, so a whole tree
// compares as one string; for example, "Action" at depth 1 becomes "  Action\n".
std::string Shown(HWND tree) {
  std::string out;
  for (const winrobot::TreeRow& row : winrobot::TreeItems(tree)) {
    out += std::string(static_cast<std::size_t>(row.depth) * 2, ' ') + row.text + "\n";
  }
  return out;
}

void ClearSettings() {
  // RegDeleteTreeA removes the key's values and subkeys, and RegDeleteKeyA then removes the key
  // itself; either may fail harmlessly when the key is absent.
  RegDeleteTreeA(HKEY_CURRENT_USER, kRoot);
  RegDeleteKeyA(HKEY_CURRENT_USER, kRoot);
}

// An ASSERT_EQ failure in a void helper returns from the helper only, and the test goes on.
void SetString(const std::string& key, const char* name, const std::string& value) {
  HKEY h;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h,
                                           nullptr));
  RegSetValueExA(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(h);
}

void SetDword(const std::string& key, const char* name, DWORD value) {
  HKEY h;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h,
                                           nullptr));
  RegSetValueExA(h, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(h);
}

std::string GetString(const std::string& key, const char* name) {
  HKEY h;
  // These markers differ from every real value here, so a missing key or value shows up readably
  // in a failure message.
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return "<no key>";
  char text[1024]{};
  DWORD size = sizeof text;
  const LONG r = RegQueryValueExA(h, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(h);
  return r == ERROR_SUCCESS ? text : "<no value>";
}

// Polls every 50 ms until the tree text matches or ms milliseconds have passed; the default 5000
// allows 100 checks.
bool WaitShown(HWND tree, const std::string& expected, int ms = 5000) {
  for (int waited = 0; waited < ms; waited += 50) {
    if (Shown(tree) == expected) return true;
    Sleep(50);
  }
  return false;
}

// Gives an empty string while the file does not exist yet, which the editor-log poll below depends
// on.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Reserved names beside the program for as long as a test runs.
class ReservedNamesFile {
 public:
  ReservedNamesFile() : path_(wintest::ExeDir() + "sprigwell.ini") {
    // Writes the reserved-names sections with CRLF line ends; "main" and "m_x" match the action
    // and variable that the 144 DPI test declares.
    std::ofstream(path_, std::ios::binary) << "[ReservedAction]\r\nmain\r\n[ReservedVar]\r\nm_x\r\n";
  }
  // Deleting the file on destruction keeps it from affecting later tests.
  ~ReservedNamesFile() { DeleteFileA(path_.c_str()); }

 private:
  std::string path_;
};

// The tree on a fresh start: the default project with its four empty category nodes.
constexpr char kEmpty[] = "Default\n  Action\n  Function\n  Var\n  File\n";

TEST(SprigwellProgram, DropsWatchesOpensTheEditorAndComesBack) {
  ClearSettings();
  wintest::TempFolder dir;
  const std::string log = dir.path() + "editor.log";
  // The editor the program starts inherits this variable, and the test reads that editor's command
  // line from the log it names.
  SetEnvironmentVariableA("EDITREC_LOG", log.c_str());
  SetString(kRoot, "Editer", wintest::ExeDir() + "editrec.exe");
  // The log expected below shows %j replaced by 0 and %s replaced by the file's path.
  SetString(kRoot, "EditerOpt", "/j%j %s");
  const std::string a = dir.Write("a.dde", "int one;\r\nint two;\r\n");
  const std::string b = dir.Write("b.aya", "function f(){}\r\n");

  winrobot::Program app("sprigwell.exe");
  HWND window = app.WaitWindow(kMainClass);
  ASSERT_NE(nullptr, window);
  HWND tree = wintest::Child(window, IDC_TREE), status = wintest::Child(window, IDC_STATUS);
  EXPECT_EQ("Sprigwell Version1.00 Release1", wintest::Text(window));
  EXPECT_EQ(kEmpty, Shown(tree));
  // Wide enough for the status text of a file in any temp folder, unshortened.
  SetWindowPos(window, nullptr, 0, 0, 1100, 500, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  winrobot::Settle(window);

  // A second copy ends at once, silently.
  {
    // Started while the first copy runs, this copy must exit with code 0 and never show a
    // top-level window of its own process.
    winrobot::Program second("sprigwell.exe");
    DWORD code = 99;
    ASSERT_TRUE(second.WaitExit(20000, &code));
    EXPECT_EQ(0u, code);
    EXPECT_EQ(nullptr, winrobot::FindTop(second.pid(), nullptr));
  }

  // Files dragged from another process.
  RECT r;
  GetWindowRect(tree, &r);
  winrobot::MouseTo({5, 5});
  std::string error;
  // Drops both files on the tree's centre. Their declarations appear under the matching
  // categories, and the files appear under File in the order dropped.
  ASSERT_TRUE(winrobot::DragFiles({a, b}, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, &error)) << error;
  const std::string added = "Default\n  Action\n  Function\n    function f()\n  Var\n    int one\n    int two\n"
                            "  File\n    a.dde\n    b.aya\n";
  ASSERT_TRUE(WaitShown(tree, added)) << Shown(tree);
  // The status bar is empty after scanning both dropped files.
  EXPECT_EQ("", winrobot::StatusText(status));  // a clean scan clears the status text

  // Enter opens the editor on the selected file.
  winrobot::Foreground(window);
  winrobot::KeyInput(VK_RETURN);
  // Waits up to 5 s, 100 times 50 ms, for the editor to write its log.
  for (int i = 0; i < 100 && ReadFile(log).empty(); ++i) Sleep(50);
  // The file opened is b.aya, the last one added, with the options expanded into the command line.
  EXPECT_EQ(wintest::ExeDir() + "editrec.exe /j0 " + b + "\n", ReadFile(log));

  // An edit on disk replaces the file's declarations.
  wintest::BoxWatch boxes(IDOK, app.pid());
  // The box watch created just above collects any message box the program shows while it runs;
  // none is expected for edits made during the session.
  wndtest::SaveAsEditor(a, "int one;\r\nint three;\r\n");
  const std::string edited = "Default\n  Action\n  Function\n    function f()\n  Var\n    int one\n    int three\n"
                             "  File\n    a.dde\n    b.aya\n";
  EXPECT_TRUE(WaitShown(tree, edited)) << Shown(tree);
  // A syntax error: the status bar, no box.
  wndtest::SaveAsEditor(a, "int one;\r\naction x(\r\n");
  // The expected text is the file's path followed by a fixed message, compared byte for byte.
  const std::string syntax_error =
      a + "\x82\xCC 2\x8D\x73\x96\xDA\x82\xAA\x82\xA8\x82\xA9\x82\xB5\x82\xA2\x82\xE6\x82\xA4\x82\xC5\x82\xB7";
  for (int i = 0; i < 100 && winrobot::StatusText(status).empty(); ++i) Sleep(50);
  EXPECT_EQ(a + "\x82\xCC 2\x8D\x73\x96\xDA\x82\xAA\x82\xA8\x82\xA9\x82\xB5\x82\xA2\x82\xE6\x82\xA4\x82\xC5\x82\xB7",
            winrobot::StatusText(status));
  // A short extra wait gives a late box time to appear before the test checks that none did.
  Sleep(300);
  EXPECT_TRUE(boxes.Seen().empty());
  ASSERT_TRUE(wintest::SaveWindowPng(window, wintest::BuildSubdir("screenshots") + "sprigwell.png", &error)) << error;

  // Closing saves everything; a restart finds it again.
  winrobot::MoveTo(window, 20, 30);
  winrobot::Settle(window);
  // The rectangle after the move is what the restarted window must reproduce.
  GetWindowRect(window, &r);
  const std::string before = Shown(tree);
  winrobot::Close(window);
  ASSERT_TRUE(app.WaitExit(20000));
  // On close, the files are saved by index under the project's Files key, the project name as the
  // project key's default value, and the editor options as they were set.
  EXPECT_EQ(a, GetString(std::string(kRoot) + "\\Projects\\0\\Files", "0"));
  EXPECT_EQ(b, GetString(std::string(kRoot) + "\\Projects\\0\\Files", "1"));
  EXPECT_EQ("Default", GetString(std::string(kRoot) + "\\Projects\\0", ""));
  EXPECT_EQ("/j%j %s", GetString(kRoot, "EditerOpt"));

  // The file with the syntax error is scanned at load: its message in a box.
  winrobot::Program again("sprigwell.exe");
  // The watch is created right after launch, so a box shown while the saved files are scanned at
  // start is caught.
  wintest::BoxWatch load_boxes(IDOK, again.pid());
  window = again.WaitWindow(kMainClass);
  ASSERT_NE(nullptr, window);
  // Exactly one box appears, for the file that still has the syntax error, and its text matches
  // what the status bar showed earlier.
  ASSERT_EQ(1u, load_boxes.Seen().size());
  EXPECT_EQ(syntax_error, load_boxes.Seen()[0].text);
  tree = wintest::Child(window, IDC_TREE);
  // The restored tree and window rectangle must equal the ones saved before closing.
  EXPECT_TRUE(WaitShown(tree, before)) << Shown(tree);
  RECT r2;
  GetWindowRect(window, &r2);
  EXPECT_EQ(r.left, r2.left);
  EXPECT_EQ(r.top, r2.top);
  EXPECT_EQ(r.right - r.left, r2.right - r2.left);
  EXPECT_EQ(r.bottom - r.top, r2.bottom - r2.top);
  winrobot::Close(window);
  ASSERT_TRUE(again.WaitExit(20000));
  ClearSettings();
}

TEST(SprigwellProgram, WatchesAProjectOf200Files) {
  ClearSettings();
  wintest::TempFolder dir;
  const std::string files = std::string(kRoot) + "\\Projects\\0\\Files";
  // A project of 200 files is written straight into the registry: s1000.dde to s1199.dde, each
  // declaring one variable.
  SetDword(std::string(kRoot) + "\\Projects", "ProjectCount", 1);
  SetString(std::string(kRoot) + "\\Projects\\0", "", "Big");
  std::string last;
  for (int i = 0; i < 200; ++i) {
    last = dir.Write("s" + std::to_string(1000 + i) + ".dde", "int v" + std::to_string(1000 + i) + ";\r\n");
    SetString(files, std::to_string(i).c_str(), last);
  }
  SetDword(files, "FileCount", 200);
  winrobot::Program app("sprigwell.exe");
  HWND window = app.WaitWindow(kMainClass);
  ASSERT_NE(nullptr, window);
  HWND tree = wintest::Child(window, IDC_TREE);
  winrobot::Settle(window);
  // The watch threads start on their own time: an edit made before they wait is
  // not seen, so the edit is made again every 2 s, for at most 10 s.
  bool seen = false;
  for (int i = 0; i < 200 && !seen; ++i) {
    // The file is rewritten at i = 0, 40, 80, 120 and 160, which is every 2 s with 50 ms sleeps.
    // The text differs each time, so every save is a real change.
    if (i % 40 == 0) wndtest::SaveAsEditor(last, "int changed" + std::to_string(i) + ";\r\n");
    // Four spaces of indent match a declaration row at depth 2.
    seen = Shown(tree).find("    int changed") != std::string::npos;
    if (!seen) Sleep(50);
  }
  EXPECT_TRUE(seen);
  winrobot::Close(window);
  ASSERT_TRUE(app.WaitExit(20000));
  ClearSettings();
}

// The tree with its icons, bold reserved names and the status bar at 144 DPI.
TEST(SprigwellProgram, ScalesAt144Dpi) {
  ClearSettings();
  wintest::TempFolder dir;
  // One file declaring the reserved action main, the reserved variable m_x, an ordinary variable
  // and a function.
  const std::string a = dir.Write("main.dde", "action main@(x){}\r\nint m_x;\r\nint count;\r\nfunction helper(){}\r\n");
  SetDword(std::string(kRoot) + "\\Projects", "ProjectCount", 1);
  SetString(std::string(kRoot) + "\\Projects\\0\\Files", "0", a);
  SetDword(std::string(kRoot) + "\\Projects\\0\\Files", "FileCount", 1);
  ReservedNamesFile reserved;
  // Kept alive for the rest of the test, so the program started below runs at 144 DPI.
  winrobot::LogPixels dpi(144);
  winrobot::Program app("sprigwell.exe");
  HWND window = app.WaitWindow(kMainClass);
  ASSERT_NE(nullptr, window);
  RECT r;
  GetWindowRect(window, &r);
  // Both sides are 1.5 times their 96 DPI sizes, so a height of 450 corresponds to 300.
  EXPECT_EQ(600, r.right - r.left);  // 400 at 96 DPI
  EXPECT_EQ(450, r.bottom - r.top);
  // Everything expanded, the reserved action selected.
  winrobot::Foreground(window);
  winrobot::KeyInput(VK_MULTIPLY);
  winrobot::KeyInput(VK_DOWN);
  winrobot::KeyInput(VK_DOWN);
  winrobot::Settle(window);
  HWND status = wintest::Child(window, IDC_STATUS);
  for (int i = 0; i < 200 && winrobot::StatusText(status).empty(); ++i) Sleep(50);
  // The status shows the selected declaration's file name and line number.
  EXPECT_EQ("main.dde : 1", winrobot::StatusText(status));
  std::string error;
  ASSERT_TRUE(wintest::SaveWindowPng(window, wintest::BuildSubdir("screenshots") + "sprigwell_144dpi.png", &error))
      << error;
  winrobot::Close(window);
  ASSERT_TRUE(app.WaitExit(20000));
  ClearSettings();
}

}  // namespace
}  // namespace sprigwell
