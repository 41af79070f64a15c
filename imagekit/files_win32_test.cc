#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "cfile.h"
#include "files.h"
#include "test_util.h"

namespace imagekit {
namespace {

TEST(FilesWin32, HiddenAndSystemFilesDoNotCount) {
  testing::TempDir dir;
  std::string hidden = dir.Write("hidden.hpg", "HP");
  std::string system = dir.Write("system.hpg", "HP");
  std::string ro = dir.Write("readonly.hpg", "HP");
  ASSERT_TRUE(SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(SetFileAttributesA(system.c_str(), FILE_ATTRIBUTE_SYSTEM));
  ASSERT_TRUE(SetFileAttributesA(ro.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(PathExists(hidden));
  EXPECT_FALSE(PathExists(system));
  EXPECT_TRUE(PathExists(ro));
  EXPECT_FALSE(PathExists(dir.Path("h*.hpg")));
  EXPECT_TRUE(PathExists(dir.Path("*.hpg")));
  EXPECT_EQ(GetLastError(), 0u);  // errors are cleared
  EXPECT_FALSE(PathExists(dir.Path("none\\x.hpg")));
  EXPECT_EQ(GetLastError(), 0u);
  SetFileAttributesA(ro.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// "表" ends in the byte of "\"; it must not split the folder name.
TEST(FilesWin32, LongFormKeepsDoubleByteNames) {
  testing::TempDir dir;
  const std::string folder = dir.Path("\x95\x5c");
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  const std::string file = folder + "\\a.hpg";
  HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  EXPECT_EQ(ToLower(LongPathOf(file)), ToLower(file));
  DeleteFileA(file.c_str());
  RemoveDirectoryA(folder.c_str());
}

TEST(FilesWin32, ShortAndLongForms) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir.Path("Long Folder Name"));
  std::string file = dir.Write("Long Folder Name\\Picture Number One.hpg", "HP");
  cFile files;
  std::string short_form = files.GetDosShortPathName(file);
  EXPECT_EQ(short_form.find(' '), std::string::npos) << short_form;
  EXPECT_TRUE(PathExists(short_form));
  EXPECT_EQ(ToLower(LongPathOf(short_form)), ToLower(file));
  std::string short_folder = files.GetDosShortPathName(FolderOf(file));
  EXPECT_EQ(short_folder.back(), '\\');
  EXPECT_EQ(short_folder.find(' '), std::string::npos) << short_folder;

  // A path the system cannot shorten comes back quoted when it needs quotes.
  EXPECT_EQ(files.GetDosShortPathName("C:\\No Such Folder\\a.hpg"), "\"C:\\No Such Folder\\a.hpg\"");
  EXPECT_EQ(files.GetDosShortPathName("C:\\NoSuch\\a.hpg"), "C:\\NoSuch\\a.hpg");
  EXPECT_EQ(LongPathOf("C:\\No Such Folder\\a.hpg"), "");
  // The long form keeps the case of the listing.
  EXPECT_EQ(LongPathOf(ToUpper(file)), LongPathOf(file));
  EXPECT_EQ(LongPathOf(file).substr(LongPathOf(file).size() - 22), "Picture Number One.hpg");
}

}  // namespace
}  // namespace imagekit
