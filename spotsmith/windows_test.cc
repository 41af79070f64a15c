// The editor's windows created in this process and driven with messages.
#include <gtest/gtest.h>
#include <ole2.h>

#include "failing_target.h"
#include "layer_window_win32.h"
#include "numtext.h"
#include "open_dialog_win32.h"
#include "picture.h"
#include "screenshot.h"
#include "session_win32.h"
#include "shift_dialog_win32.h"
#include "small_windows_win32.h"
#include "texts.h"
#include "view_window_win32.h"
#include "wintest.h"

namespace spotsmith {
namespace {

using kit::Answer;
using kit::RecordingPrompt;

// kShownMark and kHiddenMark prefix each layer line. The first mark shows visibility and the
// second transparency, as the tests below show.
const std::string kOpen = "\x81w", kClose = "\x81x";  // 『 』
const std::string kShownMark = "\x81\x9B ", kHiddenMark = "\x81~ ";

// Test pictures of the stand-ins: a pattern whose lower-left square has a colour
// found nowhere else.
std::string PictureBytes(const std::string& name, int w, int h, int x, int y, int seed) {
  standin::Picture p = standin::Pattern(w, h, seed);
  // Only lowercase extensions are matched. The hpg and gao encoders take the x, y offsets, while
  // bmp and the png fallback leave them out.
  const std::string ext = name.substr(name.rfind('.') + 1);
  if (ext == "hpg") return standin::EncodeHpg(p, x, y);
  if (ext == "gao") return standin::EncodeGao(p, x, y);
  if (ext == "bmp") return standin::EncodeBmp(p);
  return standin::EncodePng(p);
}

class EditorWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    // OleInitialize pairs with OleUninitialize in TearDown, which runs after the session and its
    // windows are gone.
    OleInitialize(nullptr);
    Session::Options options;
    // The temporary path ends in a separator, which is cut off here; tests build file names as
    // dir_.path() plus the name.
    options.program_folder = dir_.path().substr(0, dir_.path().size() - 1);
    options.prompt = &prompt_;
    options.runner = &runner_;
    options.plugin = wintest::ExeDir() + "lumet.spi";
    // on_end counts endings, so tests can tell whether an exit went through.
    options.on_end = [this] { ++ended_; };
    session_ = std::make_unique<Session>(std::move(options));
  }
  void TearDown() override {
    // The session is destroyed first, then messages are pumped so the windows' pending messages
    // run before OLE ends.
    session_.reset();
    wintest::Pump();
    OleUninitialize();
  }
  std::string Picture(const std::string& name, int w, int h, int x, int y, int seed = 1) {
    return dir_.Write(name, PictureBytes(name, w, h, x, y, seed));
  }
  HWND View(int id) { return session_->view().control(id); }
  HWND Layers(int id) { return session_->layers().control(id); }
  std::vector<std::string> Lines() { return wintest::ListItems(Layers(kLayerList)); }
  void SelectLine(int i) {
    SendMessageA(Layers(kLayerList), LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    // LB_SETCURSEL sends no notification, so the selection change is sent by hand, as the list
    // would send it.
    SendMessageA(session_->layers().hwnd(), WM_COMMAND, MAKEWPARAM(kLayerList, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(Layers(kLayerList)));
  }
  void Shift(bool down) {
    // Editing the thread's keyboard state lets GetKeyState(VK_SHIFT) in the key handlers see
    // Shift; the high bit 0x80 means down.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
  }
  uint32_t PixelAt(int x, int y) { return session_->composed().At(x, y); }

  wintest::TempFolder dir_;
  RecordingPrompt prompt_;
  imagekit::RecordingRunner runner_;
  std::unique_ptr<Session> session_;
  int ended_ = 0;
};

TEST_F(EditorWindows, StartUpTakesSettingsAndTheCommandLine) {
  // Only exact-case keys count: frmview_y is ignored, the huge FrmTP_X ends at 0, and the lines
  // without a proper key leave the later Password line readable.
  dir_.Write("spotsmith.ini",
             "FrmView_X = 1200\r\nfrmview_y=3000\r\nFrmTP_X=99999999\r\nFrmTP_Y=600\r\n=x\r\nPassword\r\n"
             "Password=abc\r\n");
  const std::string a = Picture("a.hpg", 40, 30, 5, 6);
  const std::string b = Picture("b.png", 20, 20, 0, 0);
  dir_.Write("notes.txt", "x");
  // A quoted name, a plain name, a non-image and a missing file are given; only the first two
  // become layers, and nothing is reported.
  session_->Open("\"" + a + "\" " + b + " " + dir_.path() + "notes.txt " + dir_.path() + "gone.hpg");
  EXPECT_TRUE(prompt_.shown.empty()) << prompt_.Texts()[0];
  EXPECT_EQ(Lines(), (std::vector<std::string>{kShownMark + kShownMark + a, kShownMark + kShownMark + b}));
  EXPECT_EQ(wintest::Text(View(kVersionLabel)), "Ver.0.55");
  EXPECT_TRUE(IsWindowVisible(session_->view().hwnd()));
  EXPECT_TRUE(IsWindowVisible(session_->layers().hwnd()));
  RECT r{};
  GetWindowRect(session_->view().hwnd(), &r);
  // Window positions are stored in twips and converted to pixels.
  EXPECT_EQ(r.left, TwipsToPixels(1200));
  EXPECT_EQ(r.top, 0);  // the wrong-case key is ignored
  GetWindowRect(session_->layers().hwnd(), &r);
  EXPECT_EQ(r.left, 0);  // beyond the screen
  EXPECT_EQ(r.top, TwipsToPixels(600));
  EXPECT_EQ(session_->settings().password, "abc");
  // Decoded through the plug-in, drawn at the offsets.
  EXPECT_EQ(session_->table().at(0).width, 40);
  EXPECT_EQ(session_->table().at(0).depth, 24);
  // The 40x30 picture at offset (5,6) covers x 5..44 and y 6..35. Row 5 lies above it and stays
  // white, and (5,35) is in the lower-left square, whose colour is not drawn.
  EXPECT_NE(PixelAt(44, 6), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(44, 5), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(5, 35), 0xFFFFFFu);  // the corner colour is clear
  EXPECT_NE(PixelAt(44, 35), 0xFFFFFFu);
}

TEST_F(EditorWindows, OffsetBoxesKeysAndPictureArrows) {
  session_->Open("");
  // After adding two files, the second file's offsets, 100 and 200, show in the boxes.
  session_->AddFiles({Picture("a.hpg", 40, 30, 5, 6), Picture("b.gao", 20, 10, 100, 200)});
  EXPECT_EQ(session_->current(), 1);  // the last line is selected
  EXPECT_EQ(wintest::Text(View(kXBox)), "100");
  EXPECT_EQ(wintest::Text(View(kYBox)), "200");
  SelectLine(0);
  HWND x = View(kXBox), y = View(kYBox);
  EXPECT_EQ(wintest::Text(x), "5");
  EXPECT_EQ(wintest::Text(y), "6");

  // With the caret after the 5, the 0 is accepted to make 50, while the a and the minus are
  // refused in mid-text.
  SendMessageA(x, EM_SETSEL, 1, 1);
  wintest::Type(x, "0a-");
  EXPECT_EQ(wintest::Text(x), "50");
  EXPECT_EQ(session_->table().at(0).x, 50);
  wintest::SetText(x, "3276");
  SendMessageA(x, EM_SETSEL, 4, 4);
  wintest::Type(x, "9");  // 32769: refused, the box keeps its text
  EXPECT_EQ(wintest::Text(x), "3276");
  wintest::Type(x, "7");
  // 3276 followed by 7 gives 32767, the int16_t maximum, which is accepted.
  EXPECT_EQ(session_->table().at(0).x, 32767);
  wintest::SetText(x, "5");

  wintest::Key(y, VK_UP);
  EXPECT_EQ(wintest::Text(y), "7");
  Shift(true);
  wintest::Key(y, VK_DOWN);
  wintest::Key(y, VK_DOWN);
  Shift(false);
  EXPECT_EQ(wintest::Text(y), "-13");
  EXPECT_EQ(session_->table().at(0).y, -13);

  HWND picture = session_->view().picture().hwnd();
  // Arrow keys on the picture move the current layer. Right and Down take 5 and -13 to 6 and -12;
  // Shift+Left and Shift+Up subtract 10, reaching -4 and -22.
  wintest::Key(picture, VK_RIGHT);
  wintest::Key(picture, VK_DOWN);
  Shift(true);
  wintest::Key(picture, VK_LEFT);
  wintest::Key(picture, VK_UP);
  Shift(false);
  EXPECT_EQ(session_->table().at(0).x, -4);  // below 0 by Shift+Left
  EXPECT_EQ(session_->table().at(0).y, -22);
  EXPECT_EQ(wintest::Text(x), "-4");
  EXPECT_EQ(wintest::Text(y), "-22");

  // The apply refuses negative offsets.
  wintest::Click(View(kApplyButton));
  // A refused apply shows one box, which starts with kBadOffsets. Both windows stay enabled and
  // the busy window stays hidden, so nothing is left locked.
  ASSERT_EQ(prompt_.shown.size(), 1u);
  EXPECT_EQ(prompt_.shown[0].text.rfind(text::kBadOffsets, 0), 0u);
  EXPECT_TRUE(IsWindowEnabled(session_->view().hwnd()));
  EXPECT_TRUE(IsWindowEnabled(View(kApplyButton)));
  EXPECT_FALSE(IsWindowVisible(session_->busy_window()));
}

TEST_F(EditorWindows, MouseDragMovesTheCurrentLayer) {
  session_->Open("");
  session_->AddFiles({Picture("a.png", 40, 30, 0, 0)});
  HWND picture = session_->view().picture().hwnd();
  SendMessageA(picture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  SendMessageA(picture, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(12, 11));
  SendMessageA(picture, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(52, 41));
  SendMessageA(picture, WM_LBUTTONUP, 0, MAKELPARAM(52, 41));
  // The layer ends at (40,30), the distance from the first move (12,11) to the release (52,41),
  // not from the press at (10,10).
  EXPECT_EQ(session_->table().at(0).x, 40);
  EXPECT_EQ(session_->table().at(0).y, 30);
  EXPECT_EQ(wintest::Text(View(kXBox)), "40");
  // ShowPointer writes "X:" directly before Number's output, so the space comes from Number.
  EXPECT_EQ(wintest::Text(View(kPointerX)), "X: 52");
  EXPECT_EQ(wintest::Text(View(kPointerY)), "Y: 41");
  SendMessageA(picture, WM_MOUSEMOVE, 0, MAKELPARAM(100, 100));  // no button: nothing moves
  EXPECT_EQ(session_->table().at(0).x, 40);
}

TEST_F(EditorWindows, LayerListSwitchesAndOrderButtons) {
  session_->Open("");
  const std::string a = Picture("a.png", 30, 30, 0, 0, 1), b = Picture("b.bmp", 30, 30, 0, 0, 2),
                    c = Picture("c.hpg", 30, 30, 0, 0, 3);
  session_->AddFiles({a, b, c});
  const std::string on = kShownMark + kShownMark;
  EXPECT_EQ(Lines(), (std::vector<std::string>{on + a, on + b, on + c}));
  const uint32_t top = PixelAt(10, 10);

  SelectLine(0);
  // To-front moves the selected line to the end and the selection follows it. The last line is
  // drawn on top, as the change at (10,10) shows.
  wintest::Click(Layers(kToFrontButton));
  EXPECT_EQ(Lines(), (std::vector<std::string>{on + b, on + c, on + a}));
  EXPECT_EQ(session_->layers().selected(), 2);
  EXPECT_NE(PixelAt(10, 10), top);
  wintest::Click(Layers(kBackwardButton));
  EXPECT_EQ(Lines(), (std::vector<std::string>{on + b, on + a, on + c}));
  wintest::Click(Layers(kToBackButton));
  EXPECT_EQ(Lines(), (std::vector<std::string>{on + a, on + b, on + c}));
  // To-back moves a to index 0, and the selection follows it there.
  EXPECT_EQ(session_->layers().selected(), 0);
  wintest::Click(Layers(kForwardButton));
  EXPECT_EQ(Lines(), (std::vector<std::string>{on + b, on + a, on + c}));
  // With c last again, the pixel at (10,10) returns to its first value.
  EXPECT_EQ(PixelAt(10, 10), top);

  SelectLine(2);
  wintest::Click(Layers(kShowCheck));  // untick: hidden
  // Unticking Show changes only the first mark.
  EXPECT_EQ(Lines()[2], kHiddenMark + kShownMark + c);
  EXPECT_NE(PixelAt(10, 10), top);
  wintest::Click(Layers(kShowCheck));
  wintest::Click(Layers(kTransparentCheck));
  EXPECT_EQ(Lines()[2], kShownMark + kHiddenMark + c);
  EXPECT_EQ(session_->table().at(2).opaque, 1);
  // With transparency off, the lower-left pixel of c at (0,29) equals the layer's corner value
  // masked with 0xFF00.
  EXPECT_EQ(PixelAt(0, 29), session_->table().at(2).corner & 0xFF00);  // the corner is drawn

  wintest::Click(Layers(kRemoveButton));
  EXPECT_EQ(Lines(), (std::vector<std::string>{on + b, on + a}));
  // Removing the selected line leaves no current layer (-1).
  EXPECT_EQ(session_->current(), -1);
  wintest::Click(Layers(kClearButton));
  EXPECT_TRUE(Lines().empty());
  // Clearing empties the list, blanks the offset boxes, unticks Show and leaves the composed
  // picture white.
  EXPECT_EQ(wintest::Text(View(kXBox)), "");
  EXPECT_EQ(SendMessageA(Layers(kShowCheck), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(PixelAt(10, 10), 0xFFFFFFu);
}

TEST_F(EditorWindows, DropsAddFilesAndTellTheShortcut) {
  session_->Open("");
  const std::string a = Picture("a.hpg", 10, 10, 1, 2);
  const std::string lnk = dir_.Write("pic.lnk", "x");
  // A shortcut is refused with one message naming it, while the image in the same drop is still
  // added and selected.
  wintest::DropFiles(session_->layers().hwnd(), {lnk, a});
  ASSERT_EQ(prompt_.Texts().size(), 1u);
  EXPECT_EQ(prompt_.Texts()[0], text::kShortcut + std::string("\r\n") + kOpen + lnk + kClose);
  EXPECT_EQ(Lines().size(), 1u);
  EXPECT_EQ(session_->layers().selected(), 0);
  // Not while a window is disabled.
  EnableWindow(session_->layers().hwnd(), FALSE);
  // While the layer window is disabled, a drop on the view window is ignored as well.
  wintest::DropFiles(session_->view().hwnd(), {Picture("b.png", 10, 10, 0, 0)});
  EXPECT_EQ(Lines().size(), 1u);
  EnableWindow(session_->layers().hwnd(), TRUE);
  // b.png was written for the ignored drop, so its path is reused here.
  wintest::DropFiles(session_->view().hwnd(), {dir_.path() + "b.png"});
  EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(EditorWindows, OpenDialogAddsTheChosenFile) {
  session_->Open("");
  const std::string a = Picture("a.gao", 10, 10, 3, 4);
  wintest::Click(Layers(kAddButton));
  OpenDialog& open = session_->open_dialog();
  ASSERT_TRUE(IsWindowVisible(open.hwnd()));
  // The view window stays disabled while the open dialog is showing.
  EXPECT_FALSE(IsWindowEnabled(session_->view().hwnd()));
  open.SetFolder(dir_.path());
  EXPECT_EQ(wintest::ListItems(open.control(kFileList)), (std::vector<std::string>{"a.gao"}));
  SendMessageA(open.control(kFileList), LB_SETCURSEL, 0, 0);
  // The selection change is sent by hand, because LB_SETCURSEL does not notify.
  SendMessageA(open.hwnd(), WM_COMMAND, MAKEWPARAM(kFileList, LBN_SELCHANGE), 0);
  EXPECT_EQ(wintest::Text(open.control(kNameBox)), "a.gao");
  wintest::Click(open.control(kOpenButton));
  EXPECT_EQ(Lines(), (std::vector<std::string>{kShownMark + kShownMark + a}));
  // After Open, the dialog hides and the view window is enabled again.
  EXPECT_FALSE(IsWindowVisible(open.hwnd()));
  EXPECT_TRUE(IsWindowEnabled(session_->view().hwnd()));
}

TEST_F(EditorWindows, BatchShiftWithANegativeAmount) {
  session_->Open("");
  session_->AddFiles({Picture("a.hpg", 10, 10, 10, 10), Picture("b.hpg", 10, 10, 20, 20, 2),
                      Picture("c.hpg", 10, 10, 30, 30, 3)});
  // A bare WM_COMMAND with code 0 takes the same path as choosing the menu item.
  SendMessageA(session_->view().hwnd(), WM_COMMAND, kMenuChange, 0);
  ShiftDialog& shift = session_->shift_dialog();
  ASSERT_TRUE(IsWindowVisible(shift.hwnd()));
  wintest::Click(shift.control(kShiftRun));
  // Running with nothing selected only reports kNoSelection.
  EXPECT_EQ(prompt_.Texts(), (std::vector<std::string>{text::kNoSelection}));
  HWND xbox = shift.control(kShiftXBox), ybox = shift.control(kShiftYBox);
  wintest::SetText(xbox, "12");
  SendMessageA(xbox, EM_SETSEL, 2, 2);
  wintest::Type(xbox, "-15x");  // the minus empties the box first
  EXPECT_EQ(wintest::Text(xbox), "-15");
  wintest::SetText(ybox, "3");
  SendMessageA(shift.control(kShiftList), LB_SETSEL, TRUE, 0);
  SendMessageA(shift.control(kShiftList), LB_SETSEL, TRUE, 2);
  wintest::Click(shift.control(kShiftRun));
  EXPECT_EQ(session_->table().at(0).x, -5);
  EXPECT_EQ(session_->table().at(0).y, 13);
  EXPECT_EQ(session_->table().at(1).x, 20);
  EXPECT_EQ(session_->table().at(2).x, 15);
  wintest::Click(shift.control(kShiftSelectAll));
  // Select all marks all three lines.
  EXPECT_EQ(SendMessageA(shift.control(kShiftList), LB_GETSELCOUNT, 0, 0), 3);
  wintest::Click(shift.control(kShiftClose));
  EXPECT_FALSE(IsWindowVisible(shift.hwnd()));
}

TEST_F(EditorWindows, PasswordAnswerIsSavedOnExit) {
  session_->Open("");
  SendMessageA(session_->view().hwnd(), WM_COMMAND, kMenuPassword, 0);
  PasswordBox& box = session_->password_box();
  ASSERT_TRUE(IsWindowVisible(box.hwnd()));
  wintest::SetText(Item(box.hwnd(), kPasswordBox), "  ");
  wintest::Click(Item(box.hwnd(), kPasswordOk));
  EXPECT_EQ(session_->settings().password, "");  // blank answers change nothing
  SendMessageA(session_->view().hwnd(), WM_COMMAND, kMenuPassword, 0);
  // Blanks around a real answer are trimmed before it is stored.
  wintest::SetText(Item(box.hwnd(), kPasswordBox), " secret ");
  wintest::Click(Item(box.hwnd(), kPasswordOk));
  EXPECT_EQ(session_->settings().password, "secret");

  prompt_.answers = {Answer::kNo};
  // A No to the exit question keeps the program running.
  SendMessageA(session_->view().hwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(ended_, 0);
  prompt_.answers = {Answer::kYes};
  wintest::Click(View(kExitButton));
  EXPECT_EQ(ended_, 1);
  std::string ini;
  ASSERT_TRUE(standin::ReadFile(dir_.path() + "spotsmith.ini", &ini));
  // Exit saves the settings before ending, so the file holds the new password.
  EXPECT_NE(ini.find("\r\nPassword=secret\r\n"), std::string::npos) << ini;
  EXPECT_EQ(ini.rfind("FrmText_X=", 0), 0u);
}

// Settings that cannot be saved at the end are told with the program's message;
// the program still ends and the old file stays as it was.
TEST_F(EditorWindows, SettingsThatCannotBeSavedAreToldAndKept) {
  const std::string old_text = "Password=kept\r\n";
  // Each failure kind makes the settings file unwritable in its own way.
  for (kit::testing::WriteFailure failure :
       {kit::testing::WriteFailure::kReadOnly, kit::testing::WriteFailure::kHeldOpen}) {
    SCOPED_TRACE(kit::testing::WriteFailureName(failure));
    kit::testing::FailingTarget target(failure, kSettingsFileName, old_text);
    ASSERT_EQ(target.unavailable(), "");
    RecordingPrompt prompt;
    int ended = 0;
    Session::Options options;
    options.program_folder = target.folder().substr(0, target.folder().size() - 1);
    options.prompt = &prompt;
    options.runner = &runner_;
    options.plugin = wintest::ExeDir() + "lumet.spi";
    options.on_end = [&] { ++ended; };
    auto session = std::make_unique<Session>(std::move(options));
    session->Open("");
    prompt.answers = {Answer::kYes};
    SendMessageA(session->view().hwnd(), WM_COMMAND, kMenuExit, 0);
    // A failed settings write does not stop the ending.
    EXPECT_EQ(ended, 1);
    ASSERT_FALSE(prompt.shown.empty());
    // The last box shown is the write-failure message.
    EXPECT_EQ(prompt.shown.back().text, text::kSettingsWriteFailed);
    session.reset();
    wintest::Pump();
    // The listing shows the settings file still holding its old text.
    EXPECT_EQ(target.Listing(), std::string(kSettingsFileName) + "=" + old_text + "\n");
  }
}

TEST_F(EditorWindows, ExitOffersTheApplyAndStaysWhenItFails) {
  session_->Open("");
  session_->AddFiles({Picture("a.hpg", 10, 10, 1, 1)});
  // One Right key changes the layer's offset, so exit goes on to ask about applying.
  wintest::Key(session_->view().picture().hwnd(), VK_RIGHT);
  // Exit: yes; apply: yes; the apply's own question: no -> declined, stay open.
  prompt_.answers = {Answer::kYes, Answer::kYes, Answer::kNo};
  SendMessageA(session_->view().hwnd(), WM_COMMAND, kMenuExit, 0);
  EXPECT_EQ(ended_, 0);
  // After the exit and reflect questions, box 2 is the apply's own question and box 3 its declined
  // message.
  ASSERT_EQ(prompt_.shown.size(), 4u);
  EXPECT_EQ(prompt_.shown[1].text, text::kAskReflect + std::string("\r") + text::kAskReflect2);
  EXPECT_EQ(prompt_.shown[3].text, text::kDeclined);
}

TEST_F(EditorWindows, RegionModeDrawsAndWritesTheTexts) {
  session_->Open("");
  session_->AddFiles({Picture("a.png", 200, 150, 0, 0)});
  HWND mode = View(kModeBox), kind = View(kKindBox), picture = session_->view().picture().hwnd();
  auto choose = [&](HWND combo, int i) {
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    SendMessageA(session_->view().hwnd(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(combo));
  };
  auto move = [&](int x, int y, bool left) {
    SendMessageA(picture, WM_MOUSEMOVE, left ? MK_LBUTTON : 0, MAKELPARAM(x, y));
  };
  auto up = [&](int x, int y) { SendMessageA(picture, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); };
  // Mode 1 greys the offset boxes, and with kind 0 the decide button stays disabled.
  choose(mode, 1);
  EXPECT_FALSE(IsWindowEnabled(View(kXBox)));
  EXPECT_FALSE(IsWindowEnabled(View(kDecideButton)));
  // The rectangle runs from the first move made with the button held, (50,60), to the release at
  // (10,20).
  move(50, 60, true);
  move(10, 20, true);
  up(10, 20);
  move(11, 21, false);  // a move without the button ends the drag
  EXPECT_EQ(session_->text_window().region_text(), RectangleText({50, 60}, {10, 20}));
  EXPECT_TRUE(IsWindowVisible(session_->text_window().hwnd()));

  choose(kind, 1);
  // Changing the kind clears the previous region text.
  EXPECT_EQ(session_->text_window().region_text(), "");
  move(100, 100, true);
  move(103, 104, true);
  up(103, 104);
  // The second drag uses the same first-move and release points, passed here to CircleText.
  EXPECT_EQ(session_->text_window().region_text(), CircleText({100, 100}, {103, 104}));

  choose(kind, 2);
  EXPECT_TRUE(IsWindowEnabled(View(kDecideButton)));
  const Point v[] = {{20, 20}, {120, 20}, {70, 110}};
  // Polygon points are added by button releases; moves without the button only drag the loose end.
  up(v[0].x, v[0].y);
  for (int i = 1; i < 3; ++i) {
    move(v[i].x, v[i].y, false);
    up(v[i].x, v[i].y);
  }
  move(5, 5, false);  // the loose end, dropped by the decision
  wintest::Click(View(kDecideButton));
  ASSERT_EQ(prompt_.shown.size(), 1u);
  EXPECT_EQ(prompt_.shown[0].title, text::kPolygonReadyTitle);
  // After the decision, one more release at (70,50) supplies the values passed to PolygonText.
  up(70, 50);
  EXPECT_EQ(session_->text_window().region_text(),
            PolygonText({v[0], v[1], v[2]}, 70, 50));
  // The text is selected whole when it gets the focus.
  HWND box = Item(session_->text_window().hwnd(), kRegionText);
  SetFocus(box);
  // Messages are pumped so the select-all on focus runs before the selection is read.
  wintest::Pump(20);
  // The start values are ones the checks reject, so a read that changes nothing fails.
  DWORD begin = 1, end = 0;
  SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&begin), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(begin, 0u);
  EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthW(box)));  // characters

  choose(mode, 0);
  EXPECT_TRUE(IsWindowEnabled(View(kXBox)));
  // Returning to mode 0 hides the text window.
  EXPECT_FALSE(IsWindowVisible(session_->text_window().hwnd()));
}

TEST_F(EditorWindows, BusyWindowIsShapedByItsRegion) {
  session_->Open("");
  HWND busy = session_->busy_window();
  // GetWindowRgn copies into an existing region, so an empty one is created first.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(busy, region), ERROR);
  RECT client{};
  GetClientRect(busy, &client);
  // The outer ring and the rounded middle are in; the gap between them is not,
  // nor the rounded corners' outside.
  EXPECT_TRUE(PtInRegion(region, 1, 1));
  EXPECT_TRUE(PtInRegion(region, client.right / 2, client.bottom / 2));
  EXPECT_FALSE(PtInRegion(region, Px(8), client.bottom / 2));
  EXPECT_FALSE(PtInRegion(region, Px(10), Px(10)));
  DeleteObject(region);
  // SW_SHOWNOACTIVATE shows the window for the screenshot without taking activation.
  ShowWindow(busy, SW_SHOWNOACTIVATE);
  std::string error;
  // The screenshot goes to the build's screenshots folder, and any failure text comes back in
  // error.
  EXPECT_TRUE(wintest::SaveWindowPng(busy, wintest::BuildSubdir("screenshots") + "spotsmith-busy.png", &error))
      << error;
}

}  // namespace
}  // namespace spotsmith
