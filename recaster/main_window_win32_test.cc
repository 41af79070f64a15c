// The main window, created in this process and driven with messages. The
// converter stands behind a recording runner (real processes in one test), the
// boxes behind a recording prompt.
#include "main_window_win32.h"

#include <gtest/gtest.h>
#include <ole2.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "dpi_win32.h"
#include "picture.h"
#include "files.h"
#include "recaster_texts.h"
#include "screenshot.h"
#include "settings.h"
#include "test_support.h"
#include "wintest.h"

namespace recaster {
namespace {

using testing::HookRunner;
using testing::Hpg;
using testing::Tree;
using Texts = std::vector<std::string>;

std::string Quoted(const std::string& path) { return text::kOpenQuote + path + text::kCloseQuote + "\r"; }

std::string Line(const std::string& folder, const std::string& name, int x, int y) {
  const std::string dir = imagekit::ShortPathOf(folder);
  return "GILDCAST.EXE " + dir + name + " -lb -o" + dir + " " + std::to_string(x) + " " + std::to_string(y);
}

class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { OleInitialize(nullptr); }
  static void TearDownTestSuite() { OleUninitialize(); }

  void Open(const std::string& folder, imagekit::ProcessRunner* runner = nullptr) {
    window_ = std::make_unique<MainWindow>(program_.Top(), folder, runner ? *runner : runner_, prompt_);
    form_ = window_->Create(GetModuleHandleA(nullptr), SW_SHOWNORMAL, false);
    ASSERT_NE(form_, nullptr);
  }
  void TearDown() override { window_.reset(); }

  HWND Child(int id) const { return wintest::Child(form_, id); }
  POINT CenterOf(int id) const { return wintest::ClientCenter(form_, Child(id)); }
  POINT At96(int x, int y) const {
    const UINT dpi = winkit::DpiOf(form_);
    return {winkit::Scale(x, dpi), winkit::Scale(y, dpi)};
  }
  // The busy state as the converter's wait sees it.
  std::string State() const {
    std::string s;
    for (int id : {kConvertButton, kExitButton, kFolderEdit}) s += IsWindowEnabled(Child(id)) ? "on " : "off ";
    return s + (IsWindowVisible(Child(kBusyLabel)) ? wintest::Text(Child(kBusyLabel)) : "hidden");
  }
  std::string Settings() const { return imagekit::testing::ReadAll(SettingsPath(program_.Top())); }

  Tree program_;
  Tree images_;
  kit::RecordingPrompt prompt_;
  HookRunner runner_;
  std::unique_ptr<MainWindow> window_;
  HWND form_ = nullptr;
};

TEST_F(MainWindowTest, StartsWithEveryControlAndText) {
  const std::string folder = images_.Path();
  Open(folder);
  EXPECT_EQ(wintest::ClassOf(form_), kMainWindowClass);
  EXPECT_EQ(wintest::Text(form_), "recaster");
  const struct {
    int id;
    std::string text;
  } texts[] = {
      {kTitleShadowLabel, "recaster"},
      {kTitleLabel, "recaster"},
      {kDescriptionLabel, text::kDescription},
      {kVersionLabel, "Ver.0.51"},
      {kBatchFrame, text::kFrame},
      {kFolderEdit, folder},
      {kKindLabel, text::kKindSuffix},
      {kConvertButton, text::kConvert},
      {kExitButton, text::kExit},
  };
  for (const auto& t : texts) EXPECT_EQ(wintest::Text(Child(t.id)), t.text) << t.id;
  // Three lines, broken by a CR each.
  const std::string description = text::kDescription;
  EXPECT_EQ(std::count(description.begin(), description.end(), '\r'), 2);
  EXPECT_EQ(description.find('\n'), std::string::npos);
  EXPECT_EQ(wintest::ComboItems(Child(kKindCombo)),
            (Texts{text::kKindAll, text::kKindHpg, text::kKindBmp, text::kKindPng, text::kKindJpeg}));
  EXPECT_EQ(SendMessageA(Child(kKindCombo), CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(State(), "on on on hidden");
  // The focus is in the folder box, all of its text selected.
  EXPECT_EQ(GetFocus(), Child(kFolderEdit));
  std::string error;
  ASSERT_TRUE(wintest::SaveWindowPng(form_, wintest::BuildSubdir("screenshots") + "recaster.png", &error)) << error;
  wintest::Type(Child(kFolderEdit), "E:");
  EXPECT_EQ(wintest::Text(Child(kFolderEdit)), "E:");
  EXPECT_EQ(window_->folder(), "E:");
}

TEST_F(MainWindowTest, TheBoxIsTheFolderSetting) {
  Open(images_.Path());
  HWND edit = Child(kFolderEdit);
  wintest::SetText(edit, "");
  EXPECT_EQ(window_->folder(), "");
  wintest::Type(edit, "C:\\\x95\x5C\\x");  // 表 ends in the byte of "\"
  EXPECT_EQ(window_->folder(), "C:\\\x95\x5C\\x");
  // Getting the focus selects all of the text: typing replaces it whole.
  SetFocus(Child(kConvertButton));
  SendMessageA(edit, EM_SETSEL, 1, 1);
  SetFocus(edit);
  wintest::Type(edit, "D:");
  EXPECT_EQ(window_->folder(), "D:");
}

// During the converter's wait the batch controls are off and the busy label
// counts; afterwards all is as before and the folder carries its separator.
TEST_F(MainWindowTest, BatchDisablesItsControlsAndCounts) {
  images_.Put("a.hpg", Hpg(3, 4));
  images_.Put("sub/b.png");
  images_.Put("c.gif");
  Open(images_.Top());
  Texts states;
  runner_.hook = [&](const std::string&) {
    states.push_back(State());
    if (states.size() == 2) {
      wintest::Pump();
      std::string error;
      EXPECT_TRUE(wintest::SaveWindowPng(form_, wintest::BuildSubdir("screenshots") + "recaster_batch.png", &error))
          << error;
    }
  };
  wintest::Click(Child(kConvertButton));
  EXPECT_EQ(runner_.commands,
            (Texts{Line(images_.Path(), "a.hpg", 3, 4), Line(images_.Path("sub/"), "b.png", 0, 0)}));
  EXPECT_EQ(states, (Texts{"off off off " + ProgressText(0, 2), "off off off " + ProgressText(1, 2)}));
  EXPECT_EQ(prompt_.Texts(), Texts{text::kBatchDone});
  EXPECT_EQ(State(), "on on on hidden");
  EXPECT_EQ(window_->folder(), images_.Path());
  EXPECT_EQ(wintest::Text(Child(kFolderEdit)), images_.Top());  // the box keeps its text

  // The kind selector chooses; a folder that is not there is told.
  prompt_.shown.clear();
  SendMessageA(Child(kKindCombo), CB_SETCURSEL, 4, 0);
  wintest::Click(Child(kConvertButton));
  wintest::SetText(Child(kFolderEdit), images_.Path("none"));
  wintest::Click(Child(kConvertButton));
  EXPECT_EQ(prompt_.Texts(), (Texts{text::kNothingToConvert, text::kNoFolder}));
  EXPECT_EQ(runner_.commands.size(), 2u);
  EXPECT_EQ(State(), "on on on hidden");
}

// With the real converter: the window answers other threads while it waits.
TEST_F(MainWindowTest, WindowAnswersDuringTheConvertersWait) {
  class SlowRunner : public imagekit::ProcessRunner {
   public:
    explicit SlowRunner(HWND* form) : form_(form) {}
    int RunAndWait(const std::string& command) override {
      std::thread asker([this] {
        Sleep(100);
        DWORD_PTR result = 0;
        if (SendMessageTimeoutA(*form_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 3000, &result)) ++answered;
      });
      const int status = imagekit::RunAndWait(command + " -w600", imagekit::PumpMessages);
      asker.join();
      return status;
    }
    HWND* form_;
    std::atomic<int> answered{0};
  } runner(&form_);
  images_.Put("pic.hpg", standin::EncodeHpg(standin::Pattern(8, 6, 1), 7, 9));
  Open(images_.Top(), &runner);
  wintest::Click(Child(kConvertButton));
  EXPECT_EQ(runner.answered, 1);
  EXPECT_EQ(prompt_.Texts(), Texts{text::kBatchDone});
  standin::Picture gao;
  std::string error;
  ASSERT_TRUE(standin::Decode(imagekit::testing::ReadAll(images_.Path("pic.GAO")), &gao, &error)) << error;
  EXPECT_EQ(gao.width, 8);
}

// The form, the frame, the description, the kind label, the folder box, the kind
// selector and both buttons take drops, whatever kind is selected; the
// lettering and the version do not. A drop disables nothing.
TEST_F(MainWindowTest, DropsOnEveryTarget) {
  const std::string png = images_.Put("a.png");
  Open(images_.Path());
  SendMessageA(Child(kKindCombo), CB_SETCURSEL, 1, 0);  // HPG only: not for drops
  Texts states;
  runner_.hook = [&](const std::string&) { states.push_back(State()); };
  const struct {
    const char* where;
    POINT at;
    bool taken;
  } places[] = {
      {"form", At96(4, 286), true},
      {"frame", At96(12, 228), true},
      {"description", CenterOf(kDescriptionLabel), true},
      {"kind label", CenterOf(kKindLabel), true},
      {"folder box", CenterOf(kFolderEdit), true},
      {"kind selector", CenterOf(kKindCombo), true},
      {"convert button", CenterOf(kConvertButton), true},
      {"exit button", CenterOf(kExitButton), true},
      {"lettering", CenterOf(kTitleLabel), false},
      {"version", CenterOf(kVersionLabel), false},
  };
  for (const auto& p : places) {
    SCOPED_TRACE(p.where);
    runner_.commands.clear();
    prompt_.shown.clear();
    EXPECT_EQ(window_->IsDropTarget(p.at), p.taken);
    wintest::DropFiles(form_, {png}, p.at);
    wintest::Pump();
    if (p.taken) {
      EXPECT_EQ(runner_.commands, Texts{Line(images_.Path(), "a.png", 0, 0)});
      EXPECT_EQ(prompt_.Texts(), Texts{std::string(text::kDropDone) + "\r" + Quoted(png)});
    } else {
      EXPECT_TRUE(runner_.commands.empty());
      EXPECT_TRUE(prompt_.shown.empty());
    }
  }
  for (const std::string& state : states) EXPECT_EQ(state, "on on on hidden");
}

TEST_F(MainWindowTest, DropOfFolderAndUnknownKindsIsTold) {
  images_.Folder("dir.png");
  const std::string gif = images_.Put("x.gif");
  Open(images_.Path());
  wintest::DropFiles(form_, {images_.Path("dir.png"), gif}, CenterOf(kFolderEdit));
  wintest::DropFiles(form_, {images_.Path("dir.png")}, CenterOf(kFolderEdit));
  wintest::Pump();
  EXPECT_EQ(prompt_.Texts(), (Texts{text::kDropNothing, text::kDropNothing}));
  EXPECT_TRUE(runner_.commands.empty());
}

// A second drop and a batch inside the wait of a first drop; a drop inside the
// wait of a batch. Each flow keeps its own list and finishes it.
TEST_F(MainWindowTest, FlowsStartedInsideAWaitKeepTheirLists) {
  const std::string a = images_.Put("drop/a.png"), b = images_.Put("drop/b.png");
  const std::string c = images_.Put("again/c.png");
  images_.Put("batch/d.bmp");
  images_.Put("batch/e.bmp");
  Open(images_.Path("batch"));
  int calls = 0;
  runner_.hook = [&](const std::string&) {
    if (++calls != 1) return;
    wintest::DropFiles(form_, {c}, CenterOf(kKindLabel));
    wintest::Click(Child(kConvertButton));
  };
  wintest::DropFiles(form_, {a, b}, CenterOf(kDescriptionLabel));
  wintest::Pump();
  ASSERT_EQ(runner_.commands.size(), 5u);
  EXPECT_EQ(runner_.commands[0], Line(images_.Path("drop/"), "a.png", 0, 0));
  EXPECT_EQ(runner_.commands[1], Line(images_.Path("again/"), "c.png", 0, 0));
  EXPECT_EQ(runner_.commands[4], Line(images_.Path("drop/"), "b.png", 0, 0));
  EXPECT_EQ(prompt_.Texts(), (Texts{std::string(text::kDropDone) + "\r" + Quoted(c), text::kBatchDone,
                                    std::string(text::kDropDone) + "\r" + Quoted(a) + Quoted(b)}));
  EXPECT_EQ(State(), "on on on hidden");

  // A drop inside a batch's wait: converted, and the batch goes on disabled.
  runner_.commands.clear();
  prompt_.shown.clear();
  Texts states;
  calls = 0;
  runner_.hook = [&](const std::string&) {
    states.push_back(State());
    if (++calls == 1) wintest::DropFiles(form_, {c}, CenterOf(kFolderEdit));
  };
  wintest::Click(Child(kConvertButton));
  EXPECT_EQ(runner_.commands.size(), 3u);
  EXPECT_EQ(prompt_.Texts(), (Texts{std::string(text::kDropDone) + "\r" + Quoted(c), text::kBatchDone}));
  EXPECT_EQ(states[1].substr(0, 12), "off off off ");
  EXPECT_EQ(states[2], "off off off " + ProgressText(1, 2));
}

// No keeps the window; Yes writes the folder as the batch rewrote it and ends.
TEST_F(MainWindowTest, ExitAsksAndSavesTheFolder) {
  images_.Put("a.png");
  Open(images_.Top());
  prompt_.answers = {kit::Answer::kNo, kit::Answer::kNo};
  SendMessageA(form_, WM_CLOSE, 0, 0);
  wintest::Click(Child(kExitButton));
  EXPECT_TRUE(IsWindow(form_));
  EXPECT_EQ(prompt_.Texts(), (Texts{text::kAskExit, text::kAskExit}));
  EXPECT_EQ(prompt_.shown[0].title, text::kAskExitTitle);
  EXPECT_EQ(prompt_.shown[0].buttons, kit::Buttons::kYesNo);
  EXPECT_EQ(prompt_.shown[0].icon, kit::Icon::kQuestion);
  EXPECT_TRUE(prompt_.shown[0].second_default);
  EXPECT_FALSE(std::filesystem::exists(SettingsPath(program_.Top())));

  wintest::Click(Child(kConvertButton));
  prompt_.answers = {kit::Answer::kYes};
  wintest::Click(Child(kExitButton));
  EXPECT_FALSE(IsWindow(form_));
  EXPECT_TRUE(window_->ending());
  EXPECT_EQ(Settings(), "Path=" + images_.Path() + "\r\n");

  // Closing from the title bar asks too; the box's last text is saved.
  Open(images_.Top());
  wintest::SetText(Child(kFolderEdit), "  D:\\typed  ");
  prompt_.answers = {kit::Answer::kYes};
  SendMessageA(form_, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(form_));
  EXPECT_EQ(Settings(), "Path=D:\\typed\r\n");
}

// Leaving inside a converter's wait: the flow stops at once and says nothing more.
TEST_F(MainWindowTest, EndingInsideAWaitStopsTheFlow) {
  const std::string a = images_.Put("a.png"), b = images_.Put("b.png");
  for (bool drop : {true, false}) {
    SCOPED_TRACE(drop ? "drop" : "batch");
    Open(images_.Top());
    runner_.commands.clear();
    prompt_.shown.clear();
    prompt_.answers = {kit::Answer::kYes};
    runner_.hook = [&](const std::string&) {
      if (runner_.commands.size() == 1) SendMessageA(form_, WM_CLOSE, 0, 0);
    };
    if (drop)
      wintest::DropFiles(form_, {a, b}, CenterOf(kFolderEdit));
    else
      wintest::Click(Child(kConvertButton));
    EXPECT_FALSE(IsWindow(form_));
    EXPECT_EQ(runner_.commands.size(), 1u);
    EXPECT_EQ(prompt_.Texts(), Texts{text::kAskExit});
    EXPECT_EQ(Settings(), "Path=" + images_.Top() + (drop ? "" : "\\") + "\r\n");
    window_.reset();
  }
}

// A settings file that cannot be written is told; the program ends anyway.
TEST_F(MainWindowTest, ExitTellsAFailedWrite) {
  const std::string ini = program_.Put(kSettingsFileName, "Path=kept\r\n");
  SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_READONLY);
  Open(images_.Top());
  prompt_.answers = {kit::Answer::kYes};
  wintest::Click(Child(kExitButton));
  SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(prompt_.Texts(), (Texts{text::kAskExit, text::kSaveDenied}));
  EXPECT_FALSE(IsWindow(form_));
  EXPECT_EQ(Settings(), "Path=kept\r\n");
}

}  // namespace
}  // namespace recaster
