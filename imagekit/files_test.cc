/*
 * Tests the platform file functions, and the cFile wrappers over some of them, on real files in a
 * temporary folder, using the native separator so each case holds on either platform. The tables
 * pin down the shared rules. Only ordinary files count as existing, and wildcards act as patterns.
 * Renames never replace a file, but copies do. Listings report files and folders, and
 * WriteFileReplacing keeps the old file when it fails.
 */
#include "files.h"

#include "failing_target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "cfile.h"
#include "test_util.h"

namespace imagekit {
namespace {

using testing::TempDir;

TEST(Files, PathExistsAnswersForOrdinaryFilesOnly) {
  TempDir dir;
  std::string file = dir.Write("pic.hpg", "HP");
  std::filesystem::create_directory(dir.Path("sub"));
  const std::string sep(1, NativeSeparator());
  // The cases rest on exactly one trailing separator being dropped, not two, and on a wildcard
  // matching only ordinary files. That is why "s*", which matches only the folder "sub", gives
  // false.
  struct {
    std::string path;
    bool exists;
  } cases[] = {
      {file, true},
      {file + sep, true},               // one trailing separator is removed
      {file + sep + sep, false},
      {dir.Path("sub"), false},         // a folder is not a file
      {dir.Path("sub") + sep, false},
      {dir.Path("missing.hpg"), false},
      {dir.Path("p*.hpg"), true},       // wildcards act as a pattern
      {dir.Path("pic.?pg"), true},
      {dir.Path("q*.hpg"), false},
      {dir.Path("s*"), false},          // matches only the folder
      {"", false},
  };
  // Each case is put to both PathExists and cFile::FileExists, and the two must agree.
  cFile files;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(PathExists(c.path), c.exists);
    EXPECT_EQ(files.FileExists(c.path), c.exists);
  }
}

TEST(Files, DirExistsAndFolders) {
  TempDir dir;
  std::string file = dir.Write("a.bmp", "BM");
  std::filesystem::create_directory(dir.Path("empty"));
  cFile files;
  EXPECT_TRUE(files.DirExists(dir.Path("empty")));
  // dir.Path() with no name is the temporary folder itself, which must count as a folder.
  EXPECT_TRUE(files.DirExists(dir.Path()));
  EXPECT_FALSE(files.DirExists(dir.Path("none")));
  EXPECT_FALSE(files.DirExists(""));
  EXPECT_FALSE(files.DirExists(file));
  std::string temp = files.TempPath();
  ASSERT_FALSE(temp.empty());
  // TempPath must end in the native separator and name an existing folder.
  EXPECT_EQ(temp.back(), NativeSeparator());
  EXPECT_TRUE(files.DirExists(temp));
  std::string program = ProgramFolder();
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(program.back(), NativeSeparator());
}

TEST(Files, JoinPath) {
  const char s = NativeSeparator();
  // The native separator is added only when the folder does not already end in '\\' or '/'. An
  // empty folder gives the name alone.
  EXPECT_EQ(JoinPath("a", "b"), std::string("a") + s + "b");
  EXPECT_EQ(JoinPath("a\\", "b"), "a\\b");
  EXPECT_EQ(JoinPath("a/", "b"), "a/b");
  EXPECT_EQ(JoinPath("", "b"), "b");
}

TEST(Files, CopyRenameRemoveAndTimes) {
  TempDir dir;
  std::string a = dir.Write("a.spi", "new");
  std::string b = dir.Write("b.spi", "old");
  // The two times straddle midnight, 23:59 on 25 April and 00:30 on 26 April. The date numbers
  // therefore differ by one day while a's write time stays earlier than b's.
  ASSERT_EQ(SetFileLocalTime(b, 2001, 4, 26, 0, 30), 0);
  EXPECT_EQ(FileDateNumber(b), 20010426);
  ASSERT_EQ(SetFileLocalTime(a, 2001, 4, 25, 23, 59), 0);
  EXPECT_EQ(FileDateNumber(a), 20010425);
  int64_t ta = 0, tb = 0;
  ASSERT_TRUE(FileWriteTime(a, &ta));
  ASSERT_TRUE(FileWriteTime(b, &tb));
  EXPECT_LT(ta, tb);
  EXPECT_FALSE(FileWriteTime(dir.Path("none"), &ta));
  EXPECT_EQ(FileDateNumber(dir.Path("none")), 0);

  // The order matters. The copy overwrites b, so renaming a onto the existing b must fail, and
  // only after b is removed can a take its name. The final copy from the vanished a must fail and
  // leave b untouched.
  EXPECT_EQ(CopyFileOver(a, b), 0);
  EXPECT_EQ(testing::ReadAll(b), "new");
  EXPECT_NE(RenameFile(a, b), 0);  // never replaces
  EXPECT_EQ(testing::ReadAll(b), "new");
  EXPECT_EQ(RemoveFile(b), 0);
  EXPECT_EQ(RenameFile(a, b), 0);
  EXPECT_FALSE(testing::Exists(a));
  EXPECT_NE(RemoveFile(a), 0);
  EXPECT_NE(CopyFileOver(a, b), 0);
  EXPECT_EQ(testing::ReadAll(b), "new");
}

// Listing order is the file system's; the test compares sorted entries.
TEST(Files, ListFolderGivesFilesAndFolders) {
  TempDir dir;
  dir.Write("b.hpg", "HP");
  dir.Write("a.png", "");
  std::filesystem::create_directory(dir.Path("sub"));
  dir.Write("sub" + std::string(1, NativeSeparator()) + "inner.bmp", "BM");
  std::vector<std::string> seen;
  // Entries arrive in file-system order and are sorted before comparing. The empty a.png is still
  // listed as a file, and the contents of sub are not listed.
  ASSERT_TRUE(ListFolder(dir.Path(), [&](std::string_view name, bool is_folder) {
    seen.push_back(std::string(name) + (is_folder ? " folder" : " file"));
  }));
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"a.png file", "b.hpg file", "sub folder"}));

  seen.clear();
  ASSERT_TRUE(ListFolder(dir.Path("sub"), [&](std::string_view name, bool) { seen.emplace_back(name); }));
  EXPECT_EQ(seen, std::vector<std::string>{"inner.bmp"});
  // A missing folder returns false and never calls the callback, which would fail the test.
  EXPECT_FALSE(ListFolder(dir.Path("none"), [&](std::string_view, bool) { FAIL(); }));
}

TEST(Files, WriteFileReplacingKeepsTheOldFileOnFailure) {
  TempDir dir;
  std::string ini = dir.Path("recaster.ini");
  ASSERT_EQ(WriteFileReplacing(ini, "Path=a\r\n"), 0);
  EXPECT_EQ(testing::ReadAll(ini), "Path=a\r\n");
  ASSERT_EQ(WriteFileReplacing(ini, "Path=b\r\n"), 0);
  EXPECT_EQ(testing::ReadAll(ini), "Path=b\r\n");
  // A file of the user's beside it is no temporary file of ours: left alone.
  const std::string user_file = dir.Write("recaster.ini.tmp", "mine");
  // With the user's "recaster.ini.tmp" beside it, the write must still succeed and leave that file
  // byte for byte as it was, as the full listing shows.
  ASSERT_EQ(WriteFileReplacing(ini, "Path=c\r\n"), 0);
  EXPECT_EQ(kit::testing::ListFiles(dir.Path(), ""), "recaster.ini=Path=c\r\n\nrecaster.ini.tmp=mine\n");

  // A folder where the file should be is refused and stays.
  std::filesystem::create_directory(dir.Path("folder.ini"));
  EXPECT_NE(WriteFileReplacing(dir.Path("folder.ini"), "x"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path("folder.ini")));

  std::string sep(1, NativeSeparator());
  // The missing parent folder gives an error that is not counted as permission denied and that has
  // non-empty system text.
  int err = WriteFileReplacing(dir.Path("none") + sep + "x.ini", "x");
  EXPECT_NE(err, 0);
  EXPECT_FALSE(IsPermissionDenied(err));
  EXPECT_FALSE(SystemErrorText(err).empty());
}

}  // namespace
}  // namespace imagekit
