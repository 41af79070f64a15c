/*
 * Checks the settings functions against real files in fresh temporary folders. Parsing is checked
 * with a table of texts all read over the same starting value, loading with a file, a vanished
 * folder and a pipe, and saving with a successful rewrite and with each write failure the platform
 * can produce, where the old file must stay intact and the prompt must show the expected message.
 */
#include "settings.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdio>
#include <filesystem>

#include "failing_target.h"
#include "files.h"
#include "recaster_texts.h"
#include "test_support.h"

namespace recaster {
namespace {

using testing::Tree;

TEST(Settings, ParseReadsTheLastUsablePathLine) {
  Tree tree;
  tree.Folder("one");
  tree.Folder("two");
  // A folder whose name holds "=" shows that only the first "=" splits key from value.
  tree.Folder("a=b");
  const std::string one = tree.Path("one"), two = tree.Path("two"), missing = tree.Path("gone");
  // "start" is not a folder; it comes back unchanged whenever no line in a case qualifies.
  const std::string start = "start";
  struct {
    std::string text;
    std::string folder;
  } cases[] = {
      {"", start},
      {"Path=" + one + "\r\n", one},
      {"  Path =  " + one + "  \r\n", one},
      {"Path=" + one, one},
      {"# Path=" + one + "\r\n", start},
      {"   #Path=" + one + "\r\n", start},
      {"path=" + one + "\r\n", start},
      {"PATH=" + one + "\r\n", start},
      {"Other=" + one + "\r\n", start},
      {"=Path=" + one + "\r\n", start},
      {"Path" + one + "\r\n", start},
      {"Path=" + missing + "\r\n", start},
      {"Path=" + one + "\r\nPath=" + two + "\r\n", two},
      {"Path=" + one + "\nPath=" + two + "\n", two},
      {"Path=" + one + "\rPath=" + two, two},
      {"Path=" + one + "\r\nPath=" + missing + "\r\n", one},
      {"\r\n\r\n  \r\nPath=" + two + "\r\n#x\r\n", two},
      {"Path=" + tree.Path("a=b") + "\r\n", tree.Path("a=b")},  // split at the first "="
  };
  // Each case starts again from "start", so no case depends on the one before it.
  for (const auto& c : cases) EXPECT_EQ(ParseSettings(c.text, start), c.folder) << c.text;
}

TEST(Settings, LoadStartsAtTheProgramFolder) {
  Tree program;
  const std::string sep(1, imagekit::NativeSeparator());
  EXPECT_EQ(SettingsPath(program.Top()), program.Path(kSettingsFileName));
  // With no settings file the result is the program folder with a separator added.
  EXPECT_EQ(LoadSettings(program.Top()), program.Top() + sep);  // no file

  program.Folder("images");
  program.Put(kSettingsFileName, "# last folder\r\nPath=" + program.Path("images") + "\r\n");
  EXPECT_EQ(LoadSettings(program.Top()), program.Path("images"));

  // Once the named folder is gone the Path line no longer qualifies, and the default returns.
  std::filesystem::remove(program.Path("images"));  // the folder has vanished
  EXPECT_EQ(LoadSettings(program.Top()), program.Top() + sep);

#ifndef _WIN32
  // A pipe in its place is not read (it would block for ever).
  std::filesystem::remove(program.Path(kSettingsFileName));
  // A pipe under the file's name must be passed over by the regular-file check before anything
  // tries to read it.
  ASSERT_EQ(::mkfifo(program.Path(kSettingsFileName).c_str(), 0600), 0);
  EXPECT_EQ(LoadSettings(program.Top()), program.Top() + sep);
#endif
}

TEST(Settings, SaveWritesTheOneLineInPlaceOfTheOldFile) {
  Tree program;
  const std::string ini = program.Put(kSettingsFileName, "# comment\r\nPath=old\r\nOther=1\r\n");
  kit::RecordingPrompt prompt;
  // The old comment and the Other key are not kept; the value's outer spaces are trimmed, but its
  // trailing backslash stays.
  ASSERT_EQ(SaveSettings(program.Top(), "  C:\\IMG\\  ", prompt), 0);
  EXPECT_EQ(imagekit::testing::ReadAll(ini), "Path=C:\\IMG\\\r\n");
  // An empty folder is still written, giving a bare "Path=" line.
  ASSERT_EQ(SaveSettings(program.Top(), "", prompt), 0);
  EXPECT_EQ(imagekit::testing::ReadAll(ini), "Path=\r\n");
  EXPECT_TRUE(prompt.shown.empty());
  // After a successful save no temporary file is left beside the settings file.
  EXPECT_FALSE(std::filesystem::exists(ini + ".tmp"));
}

// A failure other than a refused access shows the system's description.
TEST(Settings, SaveReportsOtherFailuresWithTheSystemsText) {
  Tree program;
  kit::RecordingPrompt prompt;
  // The program folder does not exist, so the write fails with an error that is not a permission
  // refusal.
  const int error = SaveSettings(program.Path("gone"), "x", prompt);
  ASSERT_NE(error, 0);
  EXPECT_FALSE(imagekit::IsPermissionDenied(error));
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{imagekit::SystemErrorText(error)});
}

// Every failed save is told, with the refusal's own text when access was
// refused, and leaves the old file whole with nothing beside it.
TEST(Settings, FailedSaveIsToldAndKeepsTheOldFile) {
  using kit::testing::WriteFailure;
  for (WriteFailure failure : kit::testing::PlatformWriteFailures()) {
    SCOPED_TRACE(kit::testing::WriteFailureName(failure));
    kit::testing::FailingTarget target(failure, kSettingsFileName, "Path=kept\r\n");
    // A failure this machine cannot produce is skipped rather than counted as a pass.
    if (!target.Made()) continue;
    // Only a read-only file and a file held open are expected to fail as refused access.
    const bool denied = failure == WriteFailure::kReadOnly || failure == WriteFailure::kHeldOpen;
    std::string program = target.folder();
    // The target's folder ends in a separator, which is removed because SettingsPath adds its own.
    program.pop_back();
    kit::RecordingPrompt prompt;
    const int error = SaveSettings(program, std::string(300, 'n'), prompt);
    ASSERT_NE(error, 0);
    EXPECT_EQ(imagekit::IsPermissionDenied(error), denied) << error;
    EXPECT_EQ(prompt.Texts(),
              std::vector<std::string>{denied ? std::string(text::kSaveDenied) : imagekit::SystemErrorText(error)});
    // With a missing folder nothing is listed; otherwise the listing holds only the old file with
    // its old text.
    EXPECT_EQ(target.Listing(), failure == WriteFailure::kMissingFolder ? "" : "recaster.ini=Path=kept\r\n\n");
  }
}

TEST(Settings, SaveRefusedByAReadOnlyFileKeepsIt) {
  Tree program;
  const std::string ini = program.Put(kSettingsFileName, "Path=kept\r\n");
  const auto read_only = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                         std::filesystem::perms::others_read;
  std::filesystem::permissions(ini, read_only);
  // The guard restores owner write permission when it goes out of scope, even after a failed
  // expectation or a skip, so that the temporary folder can still be removed.
  struct Writable {  // so the folder can be removed whatever happens
    std::string path;
    ~Writable() {
      std::error_code ec;
      std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add, ec);
    }
  } writable{ini};
  // Windows refuses by the read-only attribute; elsewhere the superuser writes anyway.
  if (imagekit::NativeSeparator() == '/') {
    // An append that succeeds shows this user can write the read-only file, so the refusal cannot
    // happen here.
    if (FILE* f = std::fopen(ini.c_str(), "ab")) {
      std::fclose(f);
      GTEST_SKIP() << "this user writes read-only files";
    }
  }
  kit::RecordingPrompt prompt;
  EXPECT_NE(SaveSettings(program.Top(), "new", prompt), 0);
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{text::kSaveDenied});
  EXPECT_EQ(imagekit::testing::ReadAll(ini), "Path=kept\r\n");
}

}  // namespace
}  // namespace recaster
