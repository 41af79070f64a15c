// The whole program lintel.exe, started and driven from outside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checker.h"
#include "failing_target.h"
#include "lintel_texts.h"
#include "msgbox.h"
#include "main_window_win32.h"
#include "robot.h"
#include "screenshot.h"
#include "wintest.h"

namespace lintel {
namespace {

using Rows = std::vector<std::string>;

// The program's work file goes to its current folder, which it takes from ours.
class CurrentFolder {
 public:
  explicit CurrentFolder(const std::string& path) {
    char old[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, old);
    old_ = old;
    SetCurrentDirectoryA(path.c_str());
  }
  ~CurrentFolder() { SetCurrentDirectoryA(old_.c_str()); }

 private:
  std::string old_;
};

TEST(LintelProgram, ChecksTypedAndDraggedFilesAndEnds) {
  wintest::TempFolder dir;
  CurrentFolder here(dir.path());
  winrobot::Program app("lintel.exe");
  HWND form = app.WaitWindow(kMainWindowClass, kCaption);
  ASSERT_NE(form, nullptr);

  // A second copy ends at once, silently.
  {
    winrobot::Program second("lintel.exe");
    DWORD code = 99;
    ASSERT_TRUE(second.WaitExit(20000, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(winrobot::FindTop(second.pid(), nullptr), nullptr);
  }

  HWND list = wintest::Child(form, kResultList);
  wintest::BoxWatch boxes(IDOK, app.pid());

  // Typed path and the check button.
  const std::string typed = dir.Write("main.dde", "f(\"\x95\x5c\");\r\n/* open\r\n");
  wintest::SetText(wintest::Child(form, kPathEdit), typed);
  winrobot::Press(wintest::Child(form, kCheckButton));
  ASSERT_TRUE(boxes.WaitSeen(1));
  EXPECT_EQ(boxes.Seen()[0].text, text::kFinished);
  EXPECT_EQ(boxes.Seen()[0].icon, wintest::BoxIcon::kNone);
  winrobot::Settle(form);
  EXPECT_EQ(wintest::ListItems(list), Rows{OpenCommentText(2, "main.dde")});
  std::string error;
  ASSERT_TRUE(wintest::SaveWindowPng(form, wintest::BuildSubdir("screenshots") + "lintel.png", &error)) << error;

  // A file dragged onto the list through the system's drag and drop.
  const std::string dragged = dir.Write("scene.aya", "a[1)\r\n");
  winrobot::MouseTo({5, 5});
  ASSERT_TRUE(winrobot::DragFiles({dragged}, wintest::ScreenCenter(list), &error)) << error;
  ASSERT_TRUE(boxes.WaitSeen(2));
  winrobot::Settle(form);
  EXPECT_EQ(wintest::Text(wintest::Child(form, kPathEdit)), dragged);
  EXPECT_EQ(wintest::ListItems(list),
            (Rows{ProblemText(kRoundClosesSquare, 1, "scene.aya"), OpenBracketText(1, kSquare, "scene.aya")}));

  // Closing the window ends the program.
  winrobot::Close(form);
  DWORD code = 99;
  ASSERT_TRUE(app.WaitExit(20000, &code));
  EXPECT_EQ(code, 0u);
}

// A work file held open by another program: the check ends with the row that
// says so, never with "no error"; the old work file stays and nothing is left
// beside it. Once let go, the same check passes.
TEST(LintelProgram, WorkFileHeldByAnotherProgram) {
  const std::string source = "f(x);\r\n";
  kit::testing::FailingTarget held(kit::testing::WriteFailure::kHeldOpen, kWorkFile, "previous\r\n",
                                   {{"main.dde", source}});
  ASSERT_EQ(held.unavailable(), "");
  CurrentFolder here(held.folder());
  winrobot::Program app("lintel.exe");
  HWND form = app.WaitWindow(kMainWindowClass, kCaption);
  ASSERT_NE(form, nullptr);
  HWND list = wintest::Child(form, kResultList);
  wintest::BoxWatch boxes(IDOK, app.pid());

  wintest::SetText(wintest::Child(form, kPathEdit), held.folder() + "main.dde");
  winrobot::Press(wintest::Child(form, kCheckButton));
  ASSERT_TRUE(boxes.WaitSeen(1));
  EXPECT_EQ(boxes.Seen()[0].text, text::kFinished);
  winrobot::Settle(form);
  EXPECT_EQ(wintest::ListItems(list), Rows{std::string(kWorkFile) + ": " + text::kWorkCannotWrite});
  EXPECT_EQ(held.Listing(), "main.dde=" + source + "\n" + kWorkFile + "=previous\r\n\n");

  winrobot::Press(wintest::Child(form, kCheckButton));
  ASSERT_TRUE(boxes.WaitSeen(2));
  winrobot::Settle(form);
  EXPECT_EQ(wintest::ListItems(list), Rows{text::kNoError + std::string("main.dde)")});
  EXPECT_EQ(held.Listing(), "main.dde=" + source + "\n" + kWorkFile + "=" + source + "\n");
  winrobot::Close(form);
  ASSERT_TRUE(app.WaitExit(20000));
}

// The layout scales with the system DPI.
TEST(LintelProgram, ScalesAt144Dpi) {
  wintest::TempFolder dir;
  CurrentFolder here(dir.path());
  winrobot::LogPixels dpi(144);
  winrobot::Program app("lintel.exe");
  HWND form = app.WaitWindow(kMainWindowClass, kCaption);
  ASSERT_NE(form, nullptr);
  RECT client, list;
  GetClientRect(form, &client);
  GetWindowRect(wintest::Child(form, kResultList), &list);
  EXPECT_EQ(client.right, 780);  // 520 at 96 DPI
  EXPECT_EQ(list.right - list.left, 720);
  std::string error;
  ASSERT_TRUE(wintest::SaveWindowPng(form, wintest::BuildSubdir("screenshots") + "lintel_144dpi.png", &error))
      << error;
  winrobot::Close(form);
  ASSERT_TRUE(app.WaitExit(20000));
}

}  // namespace
}  // namespace lintel
