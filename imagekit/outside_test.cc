/*
 * Tests the portable side of the outside components. They compare converter command lines against
 * a table, and record the commands RunConverter issues while the working folder is a temporary
 * one. They drive EnsurePlugin through its refresh rules by setting file times, and run the
 * start-up checks with the plug-in and converter dated as needed. Expected messages are compared
 * byte for byte against the CP932 strings kept here as escapes. Each case builds its own TempDir,
 * so no state passes between cases.
 */
#include "outside.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files.h"
#include "test_util.h"

namespace imagekit {
namespace {

using testing::ReadAll;
using testing::TempDir;

// "lumet.spiを発見できませんでした。"
const std::string kPluginMissing =
    "lumet.spi\x82\xF0\x94\xAD\x8C\xA9\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD\x81" "B";
// "このバージョンの『lumet.spi』は使用できません。" CR "最新のlumet.spiをrecaster.EXEと同じディレクトリに" CR "配置してください。"
const std::string kPluginOld =
    "\x82\xB1\x82\xCC\x83o\x81[\x83W\x83\x87\x83\x93\x82\xCC\x81wlumet.spi\x81x\x82\xCD\x8Eg\x97p\x82\xC5\x82\xAB"
    "\x82\xDC\x82\xB9\x82\xF1\x81" "B\r\x8D\xC5\x90V\x82\xCClumet.spi\x82\xF0recaster.EXE\x82\xC6\x93\xAF\x82\xB6"
    "\x83" "f\x83" "B\x83\x8C\x83N\x83g\x83\x8A\x82\xC9\r\x94z\x92u\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2"
    "\x81" "B";
// "このバージョンの『Gildcast.exe』は使用できません。" CR "最新のGildcast.exeをSPOTSMITH.EXEと同じディレクトリに" CR "配置してください。"
const std::string kConverterOld =
    "\x82\xB1\x82\xCC\x83o\x81[\x83W\x83\x87\x83\x93\x82\xCC\x81wGildcast.exe\x81x\x82\xCD\x8Eg\x97p\x82\xC5\x82"
    "\xAB\x82\xDC\x82\xB9\x82\xF1\x81" "B\r\x8D\xC5\x90V\x82\xCCGildcast.exe\x82\xF0SPOTSMITH.EXE\x82\xC6\x93\xAF"
    "\x82\xB6\x83" "f\x83" "B\x83\x8C\x83N\x83g\x83\x8A\x82\xC9\r\x94z\x92u\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3"
    "\x82\xA2\x81" "B";
// "『Gildcast.exe』が見つかりません。" CR "Gildcast.exeをSPOTSMITH.EXEと同じディレクトリに" CR "配置してください。"
const std::string kConverterMissing =
    "\x81wGildcast.exe\x81x\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81" "B\rGildcast.exe"
    "\x82\xF0SPOTSMITH.EXE\x82\xC6\x93\xAF\x82\xB6\x83" "f\x83" "B\x83\x8C\x83N\x83g\x83\x8A\x82\xC9\r\x94z\x92u"
    "\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81" "B";

// The fourth case puts a double-byte character whose trail byte is 0x5C in the path, and only the
// single-byte 'x' after it is upper-cased.
TEST(Converter, CommandLines) {
  struct {
    const char* src;
    const char* dir;
    int x, y, opaque;
    const char* alpha;
    const char* command;
  } cases[] = {
      {"C:\\IMG\\PIC.HPG", "C:\\IMG\\", 12, 34, 0, "", "GILDCAST.EXE C:\\IMG\\PIC.HPG -lb -oC:\\IMG\\ 12 34"},
      {"C:\\img\\pic.bak", "C:\\img\\", -3, 0, 1, "", "GILDCAST.EXE C:\\IMG\\PIC.BAK -oC:\\IMG\\ -3 0"},
      {"C:\\img\\pic.hpg", "C:\\img\\", 300, 5, 0, "PIC_ALPHADATA.BMP",
       "GILDCAST.EXE C:\\IMG\\PIC.HPG -aPIC_ALPHADATA.BMP -oC:\\IMG\\ 300 5"},
      {"C:\\\x95\x5Cx\\a.png", "C:\\\x95\x5Cx\\", 0, 0, 1, "", "GILDCAST.EXE C:\\\x95\x5CX\\A.PNG -oC:\\\x95\x5CX\\ 0 0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConverterCommand(c.src, c.dir, c.x, c.y, c.opaque, c.alpha), c.command);
  }
}

// The working folder is switched to the temporary folder because RunConverter looks for the alpha
// picture by a relative name.
TEST(Converter, AlphaPictureIsLookedForInTheWorkingFolder) {
  TempDir dir;
  std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  RecordingRunner runner;
  EXPECT_EQ(RunConverter("C:\\img\\pic.hpg", "C:\\IMG\\", 1, 2, 1, runner), 0);
  // Once the alpha picture exists, the same call gains "-aPIC_ALPHADATA.BMP" (command 1).
  dir.Write("PIC_ALPHADATA.BMP", "BM");
  EXPECT_EQ(RunConverter("C:\\img\\pic.hpg", "C:\\IMG\\", 1, 2, 1, runner), 0);
  // A name shorter than five characters has no base: the alpha name is "_ALPHADATA.BMP".
  EXPECT_EQ(RunConverter("C:\\img\\p.g", "C:\\IMG\\", 1, 2, 0, runner), 0);
  // The runner's status is returned unchanged; the command is still recorded, which makes four.
  runner.status = -9;
  EXPECT_EQ(RunConverter("C:\\img\\pic.hpg", "C:\\IMG\\", 1, 2, 0, runner), -9);
  // The working folder is restored before the fatal ASSERT below, so a failure cannot leave later
  // tests in the deleted temporary folder.
  std::filesystem::current_path(old);
  ASSERT_EQ(runner.commands.size(), 4u);
  EXPECT_EQ(runner.commands[0], "GILDCAST.EXE C:\\IMG\\PIC.HPG -oC:\\IMG\\ 1 2");
  EXPECT_EQ(runner.commands[1], "GILDCAST.EXE C:\\IMG\\PIC.HPG -aPIC_ALPHADATA.BMP -oC:\\IMG\\ 1 2");
  // Opaque 0 with no alpha picture yields " -lb".
  EXPECT_EQ(runner.commands[2], "GILDCAST.EXE C:\\IMG\\P.G -lb -oC:\\IMG\\ 1 2");
}

// One row of the plug-in refresh table: file contents show which copy ended up in the program
// folder.
struct PluginCase {
  const char* name;
  const char* local;    // content of our copy, null when missing
  // Times are set to noon of that day, so a day difference decides FileWriteTime's comparison.
  int local_day;        // day of April 2001 of our copy
  const char* product;  // content of the product's copy, null when missing
  int product_day;
  bool root;            // the registry names a product root
  // Checks that a root ending in a separator still reaches the product copy.
  bool root_sep;        // ... ending in a separator
  int status;
  const char* after;    // our copy afterwards, null when missing
};

TEST(Plugin, RefreshRules) {
  const PluginCase cases[] = {
      {"ours only", "ours", 26, nullptr, 0, false, false, 0, "ours"},
      {"product newer", "ours", 26, "theirs", 27, true, false, 0, "theirs"},
      {"product newer, root with separator", "ours", 26, "theirs", 27, true, true, 0, "theirs"},
      {"product older", "ours", 26, "theirs", 25, true, false, 0, "ours"},
      {"product same age", "ours", 26, "theirs", 26, true, false, 0, "ours"},
      {"ours missing, no root", nullptr, 0, nullptr, 0, false, false, -9, nullptr},
      {"ours missing, product copied", nullptr, 0, "theirs", 20, true, false, 0, "theirs"},
      {"ours missing, product missing", nullptr, 0, nullptr, 0, true, false, -1, nullptr},
  };
  for (const PluginCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // Separate "prog" and "product" folders stand for the program folder and the product root.
    std::filesystem::create_directories(dir.Path("prog"));
    std::filesystem::create_directories(dir.Path("product"));
    std::string local = JoinPath(dir.Path("prog"), "lumet.spi");
    if (c.local) {
      dir.Write(JoinPath("prog", "lumet.spi"), c.local);
      ASSERT_EQ(SetFileLocalTime(local, 2001, 4, c.local_day, 12, 0), 0);
    }
    if (c.product) {
      std::string p = dir.Write(JoinPath("product", "lumet.spi"), c.product);
      ASSERT_EQ(SetFileLocalTime(p, 2001, 4, c.product_day, 12, 0), 0);
    }
    std::string root = c.root ? dir.Path("product") : "";
    if (c.root_sep) root += NativeSeparator();
    EXPECT_EQ(EnsurePlugin(dir.Path("prog"), root), c.status);
    if (c.after)
      EXPECT_EQ(ReadAll(local), c.after);
    else
      EXPECT_FALSE(testing::Exists(local));
  }
}

// Dates are yyyymmdd. No product root is passed, so a missing plug-in cannot be copied in and
// gives the missing message.
TEST(Plugin, StartUpChecks) {
  struct {
    const char* name;
    int plugin_date;     // 0: no plug-in anywhere
    int converter_date;  // 0: no converter
    const char* program;
    std::string message;  // empty: the checks pass
  } cases[] = {
      {"all good", 20010426, 20010611, "SPOTSMITH.EXE", ""},
      {"newer", 20261212, 20010628, "SPOTSMITH.EXE", ""},
      {"no plug-in", 0, 20010611, "SPOTSMITH.EXE", kPluginMissing},
      {"old plug-in", 20010425, 20010611, "recaster.EXE", kPluginOld},
      {"no converter", 20010426, 0, "SPOTSMITH.EXE", kConverterMissing},
      {"old converter", 20010426, 20010610, "SPOTSMITH.EXE", kConverterOld},
      {"the bad converter", 20010426, 20010627, "SPOTSMITH.EXE", kConverterOld},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    auto put = [&](const char* name, int date) {
      std::string p = dir.Write(name, "x");
      // Splits yyyymmdd into year, month and day, and sets the time to 00:01.
      ASSERT_EQ(SetFileLocalTime(p, date / 10000, date / 100 % 100, date % 100, 0, 1), 0);
    };
    if (c.plugin_date) put("lumet.spi", c.plugin_date);
    if (c.converter_date) put("GILDCAST.EXE", c.converter_date);
    kit::RecordingPrompt prompt;
    int released = 0;
    bool ok = CheckOutsideFiles(dir.Path(), "", c.program, prompt, [&] {
      // Seeing no message yet proves the release callback runs before the message is told.
      EXPECT_TRUE(prompt.shown.empty());  // released before the message
      ++released;
    });
    EXPECT_EQ(ok, c.message.empty());
    // The callback runs exactly once on a failure and never on success.
    EXPECT_EQ(released, c.message.empty() ? 0 : 1);
    if (c.message.empty()) {
      EXPECT_TRUE(prompt.shown.empty());
    } else {
      ASSERT_EQ(prompt.shown.size(), 1u);
      EXPECT_EQ(prompt.shown[0].text, c.message);
      // A failure message offers only an OK button.
      EXPECT_EQ(prompt.shown[0].buttons, kit::Buttons::kOk);
    }
  }
}

// The shortcut text is compared byte for byte, CR LF endings included.
TEST(Plugin, ShortcutText) {
  EXPECT_EQ(InternetShortcutText("https://quenby.example/lumet/"),
            "[InternetShortcut]\r\nURL=https://quenby.example/lumet/\r\nModified = C0EBFB793596C001AB\r\n");
}

}  // namespace
}  // namespace imagekit
