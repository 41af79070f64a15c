// The title's version text and the model side of file watching.
#include <gtest/gtest.h>

#include <filesystem>

#include "paths.h"
#include "platform.h"
#include "tree_dump.h"
#include "version_text.h"
#include "watch.h"

namespace sprigwell {
namespace {

TEST(VersionText, FollowsTheReleaseBetaAndDebugRules) {
  struct Case {
    TVersionNumbers numbers;
    const char* text;
  };
  // Product numbers join as major "." minor build, so {2, 13, 4} gives "2.134". A fourth product
  // number replaces the file number with a beta number, and the debug flag replaces both.
  const Case cases[] = {
      {{{1, 0, 0, 0}, {1, 0, 0, 0}, false}, "1.00 Release1"},
      {{{2, 13, 4, 0}, {7, 1, 1, 1}, false}, "2.134 Release7"},
      {{{1, 2, 3, 5}, {1, 0, 0, 0}, false}, "1.23 Release Beta5"},
      {{{1, 2, 3, 5}, {1, 0, 0, 0}, true}, "1.23 Release Debug"},
      {{{1, 0, 0, 0}, {3, 0, 0, 0}, true}, "1.00 Release Debug"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, VersionText(c.numbers)) << c.text;
  // Without numbers the text is empty.
  EXPECT_EQ("", VersionText(std::nullopt));
}

class WatchTest : public ::testing::Test {
 protected:
  // No editor starter is passed; these tests never activate an item.
  WatchTest() : tree_(ui_, TReservedNames{}) {}
  void Age(const std::string& path, int seconds) {
    namespace fs = std::filesystem;
    // Moves the file's last-write time forward by the given seconds, so the file reads as changed.
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(seconds));
  }
  testing::RecordingUi ui_;
  TTree tree_;
  testing::ScriptFolder dir_;
};

TEST_F(WatchTest, WatchesEachFolderOnce) {
  TProject& p = tree_.NewProject();
  const std::string a = dir_.Write("a.dde", ""), b = dir_.Write("b.dde", "");
  const std::string c = dir_.Write("sub/c.dde", "");
  p.AddFile(a, false);
  p.AddFile(c, false);
  p.AddFile(b, false);
  // a and b share a folder and give one entry; c's subfolder comes second, in the order the files
  // were added.
  EXPECT_EQ((std::vector<std::string>{FolderOf(a), FolderOf(c)}), WatchedFolders(p));
  EXPECT_EQ(std::vector<std::string>{}, WatchedFolders(tree_.NewProject()));
}

TEST_F(WatchTest, RescansOnlyFilesWhoseTimeAdvancedAndKeepsAssignments) {
  TProject& p = tree_.NewProject();
  const std::string a = dir_.Write("a.dde", "int one;\nfunction f(){}\n");
  const std::string b = dir_.Write("b.dde", "int two;\n");
  p.AddFile(a, false);
  p.AddFile(b, false);
  ui_.names.push_back("Mine");
  TUserFolder* mine = tree_.CreateFolderAt(p.var());
  ASSERT_NE(mine, nullptr);
  ASSERT_TRUE(tree_.MoveDeclaration(*p.Declarations()[1], *mine));  // "one"
  // Nothing was written since the files were added, so no time advanced.
  EXPECT_TRUE(RescanChangedFiles(p).empty());

  dir_.Write("a.dde", "int one;\nint three;\nfunction g(){\n");
  // Ten seconds forward puts a's time past the one recorded when it was added.
  Age(a, 10);
  dir_.Write("b.dde", "int changed;\n");  // same time as before: left alone
  // b's time is set 20 seconds before a's, so it does not advance past its recorded time, its new
  // text is not read and "int two" stays.
  std::filesystem::last_write_time(b, std::filesystem::last_write_time(a) - std::chrono::seconds(20));
  const std::vector<TRescan> done = RescanChangedFiles(p);
  ASSERT_EQ(1u, done.size());
  EXPECT_EQ(a, done[0].path);
  EXPECT_EQ("", done[0].message);
  // The rescanned file's stored time becomes the time read from disk.
  EXPECT_EQ(LastWriteTime(a), p.FindFile(a)->last_write());
  // The new "int one" goes back into Mine, and "function f" is replaced by "function g".
  EXPECT_EQ(
      "Default\n  Action\n  Function\n    function g()\n  Var\n    Mine {one}\n      int one\n    int three\n"
      "    int two\n  File\n    a.dde\n    b.dde\n",
      testing::Dump(tree_));

  // A syntax error: the message comes back, the items before it stay.
  dir_.Write("a.dde", "int four;\naction x(\n");
  Age(a, 20);
  const std::vector<TRescan> failed = RescanChangedFiles(p);
  ASSERT_EQ(1u, failed.size());
  // The message begins with the file's path.
  EXPECT_EQ(a + "\x82\xCC 2\x8D\x73\x96\xDA\x82\xAA\x82\xA8\x82\xA9\x82\xB5\x82\xA2\x82\xE6\x82\xA4\x82\xC5\x82\xB7",
            failed[0].message);
  // As with any rescan, the message goes to the status line and not to a message box.
  EXPECT_EQ(failed[0].message, ui_.status);
  EXPECT_TRUE(ui_.errors.empty());

  // A file that went away is skipped.
  std::filesystem::remove(a);
  // The removed file's time cannot be read, so nothing is rescanned.
  EXPECT_TRUE(RescanChangedFiles(p).empty());
}

}  // namespace
}  // namespace sprigwell
