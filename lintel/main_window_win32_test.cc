// The main window, created in this process and driven with messages.
#include "main_window_win32.h"

#include <gtest/gtest.h>
#include <ole2.h>

#include <cstdio>
#include <string>
#include <vector>

#include "lintel_texts.h"
#include "msgbox.h"
#include "screenshot.h"
#include "wintest.h"

namespace lintel {
namespace {

using Rows = std::vector<std::string>;

// The row for a clean check: text::kNoError, the file name and ")".
std::string NoError(const std::string& name) { return text::kNoError + name + ")"; }

class MainWindowTest : public ::testing::Test {
 protected:
  // OLE is set up once on this thread for the whole suite, because the window registers itself for
  // OLE drops.
  static void SetUpTestSuite() { OleInitialize(nullptr); }
  static void TearDownTestSuite() { OleUninitialize(); }

  // Each test moves into a fresh temp folder, so the work file that a check writes lands there;
  // TearDown restores the old folder. Create is passed false for quit_on_close, so closing the
  // form posts no WM_QUIT into the test thread.
  void SetUp() override {
    char old[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, old);
    old_dir_ = old;
    SetCurrentDirectoryA(dir_.path().c_str());  // the work file goes here
    form_ = window_.Create(GetModuleHandleA(nullptr), SW_SHOWNORMAL, false);
    ASSERT_NE(form_, nullptr);
  }
  void TearDown() override {
    // The exit test may already have destroyed the form.
    if (window_.hwnd() != nullptr) DestroyWindow(window_.hwnd());
    SetCurrentDirectoryA(old_dir_.c_str());
  }

  HWND Child(int id) const { return wintest::Child(form_, id); }
  Rows ListRows() const { return wintest::ListItems(Child(kResultList)); }
  // Reads the work file from the temp folder as raw bytes, so CR and LF come back exactly as
  // written; a missing file gives "".
  std::string ReadWorkFile() const {
    std::string bytes;
    if (FILE* f = std::fopen((dir_.path() + kWorkFile).c_str(), "rb")) {
      char buf[4096];
      for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
      std::fclose(f);
    }
    return bytes;
  }
  std::string Path() const { return wintest::Text(Child(kPathEdit)); }
  // Returns a control's centre in the form's client coordinates, used both as a drop point and as
  // IsDropTarget's argument.
  POINT CenterOf(int id) const { return wintest::ClientCenter(form_, Child(id)); }
  // Puts rows into the list by a check of a file with one problem.
  void FillList() {
    wintest::BoxWatch boxes(IDOK);
    wintest::DropFiles(form_, {dir_.Write("old.dde", ")\r\n")}, CenterOf(kResultList));
    ASSERT_EQ(boxes.Seen().size(), 1u);
    ASSERT_EQ(ListRows(), (Rows{ProblemText(kNoOpener, 1, "old.dde"), ""}));
  }
  // Asserts that one plain box with this text was shown.
  static void ExpectOneBox(const wintest::BoxWatch& boxes, const std::string& text) {
    // The box must match what ShowBox makes: the caption as title, no icon and a single OK button.
    const std::vector<wintest::Box> seen = boxes.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].title, kCaption);
    EXPECT_EQ(seen[0].text, text);
    EXPECT_EQ(seen[0].icon, wintest::BoxIcon::kNone);
    ASSERT_EQ(seen[0].buttons.size(), 1u);
    EXPECT_EQ(seen[0].buttons[0].id, IDOK);
  }

  wintest::TempFolder dir_;
  std::string old_dir_;
  // window_ is declared after dir_, so the window is destroyed first.
  MainWindow window_;
  HWND form_ = nullptr;
};

// Checks the class, the caption and each control's first text, an empty list, and both buttons
// enabled.
TEST_F(MainWindowTest, StartsWithItsControlsAndTexts) {
  EXPECT_EQ(wintest::ClassOf(form_), kMainWindowClass);
  EXPECT_EQ(wintest::Text(form_), "Lintel");
  const struct {
    int id;
    std::string text;
  } texts[] = {
      {kPathEdit, ""},
      {kCheckButton, "\x83\x60\x83\x46\x83\x62\x83\x4e"},                  // チェック
      {kExitButton, "\x8f\x49\x97\xb9"},                                  // 終了
      {kResultLabel, "\x83\x47\x83\x89\x81\x5b\x82\xcc\x93\xe0\x97\x65"},  // エラーの内容
      {kAboutLabel,
       "Mirel\x8c\xbe\x8c\xea\x97\x70\x82\xcc\x8a\x87\x8c\xca\x91\xce\x89\x9e\x83\x60\x83\x46\x83\x62\x83\x4a\x81"
       "\x5b\x82\xc5\x82\xb7\x81\x42"},
      {kDropHintLabel,
       "\x83\x60\x83\x46\x83\x62\x83\x4e\x82\xb7\x82\xe9Mirel\x8c\xbe\x8c\xea\x83\x5c\x81\x5b\x83\x58\x83\x74\x83"
       "\x40\x83\x43\x83\x8b\x82\xf0\x83\x68\x83\x8d\x83\x62\x83\x76\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82"
       "\xa2\x81\x42"},
      {kVersionLabel, "Ver.0.11"},
      {kTitleShadowLabel, "Lintel"},
      {kTitleLabel, "Lintel"},
      {kResultFrame, ""},
  };
  for (const auto& t : texts) {
    // An assert stops here before a missing control's text is read; the id is printed on failure.
    ASSERT_NE(Child(t.id), nullptr) << t.id;
    EXPECT_EQ(wintest::Text(Child(t.id)), t.text) << t.id;
  }
  EXPECT_NE(Child(kLogoImage), nullptr);
  EXPECT_EQ(ListRows(), Rows{});
  EXPECT_TRUE(IsWindowEnabled(Child(kExitButton)) && IsWindowEnabled(Child(kCheckButton)));
  // The title lettering: 60 twips to the right of its grey copy, at the same height.
  RECT a, b;
  GetWindowRect(Child(kTitleShadowLabel), &a);
  GetWindowRect(Child(kTitleLabel), &b);
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  // The expected gap is 60 twips at the screen's DPI: MulDiv(60, 96, 1440) = 4 at 96 DPI, and 6 at
  // 144 DPI.
  EXPECT_EQ(b.left - a.left, MulDiv(60, dpi, 1440));
  EXPECT_EQ(b.top, a.top);
}

TEST_F(MainWindowTest, DropOfOneScriptChecksIt) {
  // Capitals and mixed case are scripts too.
  const struct {
    std::string name, source;
    Rows rows;
  } cases[] = {
      {"a.DDE", "(\r\n", {OpenBracketText(1, kRound, "a.DDE")}},
      {"b.Aya", "x = \"\x95\x5c\";\r\n", {NoError("b.Aya")}},
  };
  for (const auto& c : cases) {
    const std::string path = dir_.Write(c.name, c.source);
    // Starts true, so it turns false only when the watcher ran and found both buttons disabled.
    bool enabled_during_box = true;
    wintest::BoxWatch boxes([&](const wintest::Box&) {
      enabled_during_box = IsWindowEnabled(Child(kExitButton)) || IsWindowEnabled(Child(kCheckButton));
      return IDOK;
    });
    // The drop lands on the hint label, one of the drop targets.
    wintest::DropFiles(form_, {path}, CenterOf(kDropHintLabel));
    ExpectOneBox(boxes, text::kFinished);
    EXPECT_FALSE(enabled_during_box);
    EXPECT_TRUE(IsWindowEnabled(Child(kExitButton)) && IsWindowEnabled(Child(kCheckButton)));
    EXPECT_EQ(Path(), path);
    EXPECT_EQ(ListRows(), c.rows);
  }
  // A missing file gives INVALID_FILE_ATTRIBUTES, which has every bit set, so this also fails when
  // the work file was never written.
  EXPECT_EQ(GetFileAttributesA((dir_.path() + kWorkFile).c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST_F(MainWindowTest, DropOfTwoFilesChecksNothing) {
  FillList();
  // The path is typed after FillList, so the test can see that a refused drop leaves it alone.
  SetWindowTextA(Child(kPathEdit), "typed.dde");
  const Rows before = ListRows();
  bool enabled_during_box = true;
  wintest::BoxWatch boxes([&](const wintest::Box&) {
    enabled_during_box = IsWindowEnabled(Child(kExitButton)) || IsWindowEnabled(Child(kCheckButton));
    return IDOK;
  });
  // Two script names in one drop still show only the several-files box.
  wintest::DropFiles(form_, {dir_.Write("a.dde", "("), dir_.Write("b.dde", "(")}, CenterOf(kResultList));
  ExpectOneBox(boxes, text::kSeveralFiles);
  EXPECT_FALSE(enabled_during_box);
  EXPECT_EQ(ListRows(), before);
  EXPECT_EQ(Path(), "typed.dde");
}

TEST_F(MainWindowTest, DropOfAnotherKindIsRefused) {
  FillList();
  const Rows before = ListRows();
  // "ソース.txt": a name whose first character ends in the byte of "\".
  const std::string path = dir_.Write("\x83\x5c\x81\x5b\x83\x58.txt", "(");
  wintest::BoxWatch boxes(IDOK);
  wintest::DropFiles(form_, {path}, CenterOf(kPathEdit));
  // "このファイルには対応していません。", CR, the path in 『』.
  ExpectOneBox(boxes, std::string(text::kNotSupported) + "\r\x81\x77" + path + "\x81\x78");
  EXPECT_EQ(ListRows(), before);
  // The path box still holds the file that FillList dropped.
  EXPECT_EQ(Path(), dir_.path() + "old.dde");
}

TEST_F(MainWindowTest, DropTargetsAreTheSevenPlaces) {
  for (int id : {kPathEdit, kResultList, kResultLabel, kAboutLabel, kDropHintLabel}) EXPECT_TRUE(window_.IsDropTarget(CenterOf(id))) << id;
  RECT frame;
  GetWindowRect(Child(kResultFrame), &frame);
  // A point 2 pixels inside the frame's left edge at mid height lies left of the list, so it hits
  // the group box itself.
  POINT edge{frame.left + 2, (frame.top + frame.bottom) / 2};  // on the frame, off the list
  ScreenToClient(form_, &edge);
  EXPECT_TRUE(window_.IsDropTarget(edge));
  // A point near the client's corner hits bare form area.
  EXPECT_TRUE(window_.IsDropTarget(POINT{2, 2}));  // the form itself
  for (int id : {kExitButton, kCheckButton, kVersionLabel, kLogoImage}) EXPECT_FALSE(window_.IsDropTarget(CenterOf(id))) << id;
  // A drop on a button does nothing.
  wintest::BoxWatch boxes(IDOK);
  // The check button is not a drop target, so no box may appear within 300 ms and nothing changes.
  wintest::DropFiles(form_, {dir_.Write("a.dde", "")}, CenterOf(kCheckButton));
  EXPECT_FALSE(boxes.WaitSeen(1, 300));
  EXPECT_EQ(Path(), "");
  EXPECT_EQ(ListRows(), Rows{});
}

TEST_F(MainWindowTest, CheckButton) {
  wintest::BoxWatch boxes(IDOK);
  // Empty text: nothing at all.
  wintest::Click(Child(kCheckButton));
  // An empty path box shows no box at all.
  EXPECT_FALSE(boxes.WaitSeen(1, 300));
  EXPECT_EQ(ListRows(), Rows{});

  // Any existing file is checked like a script, whatever its extension.
  const std::string txt = dir_.Write("notes.txt", "{()}\r\n");
  // A .txt file is checked through the button, because only drops test the extension.
  wintest::SetText(Child(kPathEdit), txt);
  wintest::Click(Child(kCheckButton));
  ASSERT_TRUE(boxes.WaitSeen(1));
  EXPECT_EQ(boxes.Seen()[0].text, text::kFinished);
  EXPECT_EQ(ListRows(), Rows{NoError("notes.txt")});
}

// Tricky sources through the window: rows and the work file.
TEST_F(MainWindowTest, CheckButtonOnTrickySources) {
  // 100 levels of nesting still pass, while a 101st "(" adds the kOverflow row.
  const std::string open100(100, '('), close100(100, ')');
  const struct {
    std::string source;
    Rows rows;
    std::string work;
  } cases[] = {
      {"s = \"a\\\" ) \";\r\n", {NoError("t.dde")}, "s = \"a\\\" ) \";\r\n"},
      {"s = \"a\\\\\" ) \";\r\n", {ProblemText(kOpenQuote, 1, "t.dde"), ""}, "s = \"a\\\\\" ) \";\r\n"},
      {"s = \"a\\\\\\\" ) \";\r\n", {ProblemText(kOpenQuote, 1, "t.dde"), ""}, "s = \"a\\\\\\\" ) \";\r\n"},
      // "表", "ー" and "±": trail bytes of backslash, "[" and "}".
      {"x(\"\x95\x5c\", \x81\x5b\x81\x7d); // \x95\x5c\r\n", {NoError("t.dde")}, "x(\"\x95\x5c\", \x81\x5b\x81\x7d); \r\n"},
      {"a\r)\r", {ProblemText(kNoOpener, 2, "t.dde"), ""}, "a\r\n)\r\n"},
      {"a\n)\n", {ProblemText(kNoOpener, 1, "t.dde"), ""}, "a\n)\n\r\n"},
      {open100 + "\r\n" + close100, {NoError("t.dde")}, open100 + "\r\n" + close100 + "\r\n"},
      {open100 + "(\r\n",
       {ProblemText(kOverflow, 1, "t.dde"), OpenBracketText(1, kRound, "t.dde")},
       open100 + "(\r\n"},
  };
  // One watcher serves every case, so seen counts the boxes across all cases so far.
  wintest::BoxWatch boxes(IDOK);
  std::size_t seen = 0;
  for (const auto& c : cases) {
    // The same t.dde is rewritten for each case. The expected work text shows that a lone CR ends
    // a line and comes out as CRLF, while a lone LF does not end one.
    wintest::SetText(Child(kPathEdit), dir_.Write("t.dde", c.source));
    wintest::Click(Child(kCheckButton));
    ASSERT_TRUE(boxes.WaitSeen(++seen));
    EXPECT_EQ(ListRows(), c.rows) << c.source;
    EXPECT_EQ(ReadWorkFile(), c.work) << c.source;
  }
}

// A missing file, a folder with a script name and a hidden file each give the no-such-file box.
// The list and the typed path stay as they were.
TEST_F(MainWindowTest, CheckButtonOnWhatIsNoFile) {
  FillList();
  const Rows before = ListRows();
  const std::string hidden = dir_.Write("hidden.dde", "(");
  SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
  CreateDirectoryA((dir_.path() + "folder.dde").c_str(), nullptr);
  for (const std::string& path : {dir_.path() + "missing.dde", dir_.path() + "folder.dde", hidden}) {
    wintest::BoxWatch boxes(IDOK);
    wintest::SetText(Child(kPathEdit), path);
    wintest::Click(Child(kCheckButton));
    ExpectOneBox(boxes, text::kNoSuchFile);
    EXPECT_EQ(ListRows(), before) << path;
    EXPECT_EQ(Path(), path);
  }
  // The hidden attribute is set back to normal at the end.
  SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(MainWindowTest, ExitButtonUnloadsTheWindow) {
  std::string error;
  // The screenshot is saved while the form is still there.
  ASSERT_TRUE(wintest::SaveWindowPng(form_, wintest::BuildSubdir("screenshots") + "lintel_inprocess.png", &error))
      << error;
  wintest::Click(Child(kExitButton));
  // The exit button calls DestroyWindow directly, so the form is gone as soon as the click
  // returns.
  EXPECT_FALSE(IsWindow(form_));
}

}  // namespace
}  // namespace lintel
