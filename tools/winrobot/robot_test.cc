// The robot against the drop-target test window, a program of its own.
#include <gtest/gtest.h>

#include "droptarget.h"
#include "msgbox.h"
#include "remote.h"
#include "robot.h"
#include "screenshot.h"
#include "wintest.h"

namespace {

// "ソース.txt" (trail byte 0x5C) and "日本語の入力".
const std::string kSource = "\x83\x5C\x81[\x83X.txt";
const std::string kTyped = "\x93\xFA\x96{\x8C\xEA\x82\xCC\x93\xFC\x97\xCD";

TEST(Robot, DragsFilesOntoAnotherProgramAndReadsItsControls) {
  winrobot::Program program("droptarget.exe");
  HWND window = program.WaitWindow(DROPTARGET_CLASS, DROPTARGET_CAPTION);
  ASSERT_NE(window, nullptr);
  HWND list = wintest::Child(window, DROPTARGET_LIST_ID);

  wintest::TempFolder dir;
  std::vector<std::string> files = {dir.Write(kSource, "a"), dir.Write("b b.dde", "bb")};
  wintest::BoxWatch boxes(IDOK, program.pid());
  winrobot::MouseTo({20, 20});
  std::string error;
  ASSERT_TRUE(winrobot::DragFiles(files, wintest::ScreenCenter(list), &error)) << error;
  ASSERT_TRUE(boxes.WaitSeen(1));

  wintest::Box box = boxes.Seen()[0];
  EXPECT_EQ(box.title, DROPTARGET_CAPTION);
  EXPECT_EQ(box.text, "2" DROPTARGET_RECEIVED);
  EXPECT_EQ(box.icon, wintest::BoxIcon::kInformation);
  EXPECT_EQ(wintest::ListItems(list), files);
  // Common controls, read through memory in the program's process.
  EXPECT_EQ(winrobot::TreeItems(wintest::Child(window, DROPTARGET_TREE_ID)),
            (std::vector<winrobot::TreeRow>{{0, DROPTARGET_CAPTION}, {1, kSource}, {1, "b b.dde"}}));
  EXPECT_EQ(winrobot::ListViewRows(wintest::Child(window, DROPTARGET_VIEW_ID)),
            (std::vector<std::vector<std::string>>{{kSource, "1"}, {"b b.dde", "2"}}));
  EXPECT_EQ(winrobot::StatusText(wintest::Child(window, DROPTARGET_STATUS_ID)), "2");

  std::string shot = wintest::BuildSubdir("screenshots") + "droptarget.png";
  ASSERT_TRUE(wintest::SaveWindowPng(window, shot, &error)) << error;

  winrobot::Close(window);
  DWORD code = 99;
  ASSERT_TRUE(program.WaitExit(20000, &code));
  EXPECT_EQ(code, 0u);
}

// Real key input reaches the focused control. Japanese is typed with WM_CHAR (W
// form) sent to the control: under Wine, Unicode key input that passes through an
// ANSI message loop arrives garbled.
TEST(Robot, TypesIntoAnotherProgram) {
  winrobot::Program program("droptarget.exe");
  HWND window = program.WaitWindow(DROPTARGET_CLASS, DROPTARGET_CAPTION);
  ASSERT_NE(window, nullptr);
  HWND edit = wintest::Child(window, DROPTARGET_EDIT_ID);
  winrobot::Foreground(window);
  winrobot::ClickAt(wintest::ScreenCenter(edit));
  winrobot::TypeInput("ab");
  winrobot::KeyInput(VK_HOME);
  winrobot::TypeInput("x");
  EXPECT_TRUE(wintest::PumpUntil([&] { return wintest::Text(edit) == "xab"; }, 20000))
      << wintest::Text(edit);
  wintest::Type(edit, kTyped);
  EXPECT_EQ(wintest::Text(edit), "x" + kTyped + "ab");
}

TEST(Robot, LeavesNoProcessBehind) {
  HANDLE process = nullptr;
  {
    winrobot::Program program("droptarget.exe");
    ASSERT_NE(program.WaitWindow(DROPTARGET_CLASS), nullptr);
    process = OpenProcess(SYNCHRONIZE, FALSE, program.pid());
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(WaitForSingleObject(process, 0), DWORD(WAIT_TIMEOUT));
  }
  EXPECT_EQ(WaitForSingleObject(process, 5000), DWORD(WAIT_OBJECT_0));
  CloseHandle(process);
}

}  // namespace
