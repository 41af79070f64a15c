#include "files.h"

#include <gtest/gtest.h>

#include <filesystem>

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
  EXPECT_TRUE(files.DirExists(dir.Path()));
  EXPECT_FALSE(files.DirExists(dir.Path("none")));
  EXPECT_FALSE(files.DirExists(""));
  EXPECT_FALSE(files.DirExists(file));
  std::string temp = files.TempPath();
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.back(), NativeSeparator());
  EXPECT_TRUE(files.DirExists(temp));
  std::string program = ProgramFolder();
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(program.back(), NativeSeparator());
}

TEST(Files, JoinPath) {
  const char s = NativeSeparator();
  EXPECT_EQ(JoinPath("a", "b"), std::string("a") + s + "b");
  EXPECT_EQ(JoinPath("a\\", "b"), "a\\b");
  EXPECT_EQ(JoinPath("a/", "b"), "a/b");
  EXPECT_EQ(JoinPath("", "b"), "b");
}

TEST(Files, CopyRenameRemoveAndTimes) {
  TempDir dir;
  std::string a = dir.Write("a.spi", "new");
  std::string b = dir.Write("b.spi", "old");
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

}  // namespace
}  // namespace imagekit
