// The whole program recaster.exe, copied with the stand-ins into a folder of its
// own, started and driven from outside.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files.h"
#include "main_window_win32.h"
#include "msgbox.h"
#include "picture.h"
#include "program_test_texts.h"
#include "recaster_texts.h"
#include "robot.h"
#include "screenshot.h"
#include "wintest.h"

namespace recaster {
namespace {

using Texts = std::vector<std::string>;

std::string ReadAll(const std::string& path) {
  std::string bytes;
  standin::ReadFile(path, &bytes);
  return bytes;
}

// A program folder: recaster.exe and, as asked, the plug-in and the converter.
class ProgramFolder {
 public:
  explicit ProgramFolder(bool converter = true) {
    for (const char* name : {"recaster.exe", "lumet.spi", "GILDCAST.EXE"}) {
      if (!converter && std::string(name) == "GILDCAST.EXE") continue;
      std::filesystem::copy_file(wintest::ExeDir() + name, dir_.path() + name);
    }
  }
  std::string Path(const std::string& name) const { return dir_.path() + name; }
  std::string Exe() const { return Path("recaster.exe"); }
  // Sets the file's date (local time).
  void Date(const std::string& name, int year, int month, int day) const {
    ASSERT_EQ(imagekit::SetFileLocalTime(Path(name), year, month, day, 12, 0), 0);
  }

 private:
  wintest::TempFolder dir_;
};

// Each failed check shows its message and ends the program without a window.
TEST(RecasterProgram, StartUpChecksEndTheProgram) {
  const struct {
    const char* what;
    bool converter;
    int year, month, day;  // the converter's date when there is one
    std::string message;
  } cases[] = {
      {"no converter", false, 0, 0, 0, test_text::kConverterMissing},
      {"converter of 2001-06-27", true, 2001, 6, 27, test_text::kConverterOld},
      {"converter of 2001-06-10", true, 2001, 6, 10, test_text::kConverterOld},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramFolder folder(c.converter);
    if (c.converter) folder.Date("GILDCAST.EXE", c.year, c.month, c.day);
    winrobot::Program app(folder.Exe());
    wintest::BoxWatch boxes(IDOK, app.pid());
    DWORD code = 99;
    ASSERT_TRUE(app.WaitExit(30000, &code));
    ASSERT_EQ(boxes.Seen().size(), 1u);
    EXPECT_EQ(boxes.Seen()[0].text, c.message);
    EXPECT_EQ(boxes.Seen()[0].title, text::kCaption);
    EXPECT_EQ(winrobot::FindTop(app.pid(), kMainWindowClass), nullptr);
  }
}

TEST(RecasterProgram, ConvertsTypedFolderAndDraggedFilesAndSavesOnExit) {
  ProgramFolder program;
  wintest::TempFolder images;
  const standin::Picture picture = standin::Pattern(12, 8, 3);
  std::filesystem::create_directory(images.path() + "sub");
  images.Write("a.hpg", standin::EncodeHpg(picture, 21, 42));
  images.Write("sub\\b.bmp", standin::EncodeBmp(picture));
  images.Write("c.gif", "GIF89a");
  const std::string log = images.path() + "calls.log";
  SetEnvironmentVariableA("GILDCAST_LOG", log.c_str());
  // The folder of the last run is loaded when it still exists.
  ASSERT_TRUE(standin::WriteFile(program.Path("recaster.ini"), "Path=" + images.path() + "sub\r\n"));

  winrobot::Program app(program.Exe());
  SetEnvironmentVariableA("GILDCAST_LOG", nullptr);
  HWND form = app.WaitWindow(kMainWindowClass, text::kCaption);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(wintest::Text(wintest::Child(form, kFolderEdit)), images.path() + "sub");

  // A second copy ends at once, silently.
  {
    winrobot::Program second(program.Exe());
    DWORD code = 99;
    ASSERT_TRUE(second.WaitExit(20000, &code));
    EXPECT_EQ(winrobot::FindTop(second.pid(), kMainWindowClass), nullptr);
  }

  // A batch through the typed folder and the button.
  int exit_answers = 0;
  wintest::BoxWatch boxes(
      [&](const wintest::Box& box) {
        if (!box.Has(IDYES)) return IDOK;
        return ++exit_answers == 1 ? IDNO : IDYES;
      },
      app.pid());
  const std::string typed = images.path().substr(0, images.path().size() - 1);  // no trailing "\"
  wintest::SetText(wintest::Child(form, kFolderEdit), typed);
  winrobot::Press(wintest::Child(form, kConvertButton));
  ASSERT_TRUE(boxes.WaitSeen(1, 60000));
  EXPECT_EQ(boxes.Seen()[0].text, text::kBatchDone);
  const std::string dir = imagekit::ShortPathOf(images.path());
  const std::string sub = imagekit::ShortPathOf(images.path() + "sub\\");
  Texts want = {"GILDCAST.EXE " + dir + "a.hpg -lb -o" + dir + " 21 42",
                "GILDCAST.EXE " + sub + "b.bmp -lb -o" + sub + " 0 0"};
  EXPECT_EQ(ReadAll(log), want[0] + "\n" + want[1] + "\n");
  standin::Picture gao;
  std::string error;
  ASSERT_TRUE(standin::Decode(ReadAll(images.path() + "a.GAO"), &gao, &error)) << error;
  EXPECT_EQ(gao.width, 12);
  EXPECT_TRUE(std::filesystem::exists(images.path() + "sub\\b.GAO"));

  // Two images dragged from another process onto the folder box.
  const std::string d = images.Write("d.png", standin::EncodePng(picture));
  const std::string e = images.Write("e.bmp", standin::EncodeBmp(picture));
  winrobot::MouseTo({5, 5});
  ASSERT_TRUE(winrobot::DragFiles({d, e}, wintest::ScreenCenter(wintest::Child(form, kFolderEdit)), &error)) << error;
  ASSERT_TRUE(boxes.WaitSeen(2, 60000));
  EXPECT_EQ(boxes.Seen()[1].text, std::string(text::kDropDone) + "\r" + text::kOpenQuote + d + text::kCloseQuote +
                                      "\r" + text::kOpenQuote + e + text::kCloseQuote + "\r");
  EXPECT_TRUE(std::filesystem::exists(images.path() + "d.GAO"));

  // The exit question: No keeps the window, Yes writes the settings and ends.
  winrobot::Close(form);
  ASSERT_TRUE(boxes.WaitSeen(3));
  const wintest::Box question = boxes.Seen()[2];
  EXPECT_EQ(question.text, text::kAskExit);
  EXPECT_EQ(question.title, text::kAskExitTitle);
  EXPECT_EQ(question.icon, wintest::BoxIcon::kQuestion);
  EXPECT_TRUE(question.Has(IDYES) && question.Has(IDNO));
  winrobot::Settle(form);
  EXPECT_TRUE(IsWindow(form));
  winrobot::Press(wintest::Child(form, kExitButton));
  DWORD code = 99;
  ASSERT_TRUE(app.WaitExit(20000, &code));
  EXPECT_EQ(boxes.Seen().size(), 4u);
  EXPECT_EQ(ReadAll(program.Path("recaster.ini")), "Path=" + images.path() + "\r\n");
}

}  // namespace
}  // namespace recaster
