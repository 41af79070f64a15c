/*
 * Checks the rules that apply only on Windows. Hidden and system attributes make a file absent to
 * PathExists and ListFolder, while a read-only file still counts. Failed queries leave
 * GetLastError at 0, and WriteFileReplacing refuses a read-only file. LongPathOf and the cFile
 * short form convert between path forms, including under a folder with a double-byte name. Tests
 * that mark a file read-only set it back to normal at the end.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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
  // A read-only file carries none of the attributes that hide it, so it still exists.
  EXPECT_TRUE(PathExists(ro));
  // "h*.hpg" matches only the hidden file, so the pattern finds nothing.
  EXPECT_FALSE(PathExists(dir.Path("h*.hpg")));
  EXPECT_TRUE(PathExists(dir.Path("*.hpg")));
  EXPECT_EQ(GetLastError(), 0u);  // errors are cleared
  // A missing folder in the path must also give false, with the last error cleared.
  EXPECT_FALSE(PathExists(dir.Path("none\\x.hpg")));
  EXPECT_EQ(GetLastError(), 0u);
  SetFileAttributesA(ro.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST(FilesWin32, ListFolderLeavesOutHiddenAndSystemEntries) {
  testing::TempDir dir;
  std::string hidden = dir.Write("hidden.hpg", "HP");
  std::string system = dir.Write("system.hpg", "HP");
  std::string ro = dir.Write("readonly.hpg", "HP");
  std::filesystem::create_directory(dir.Path("secret"));
  ASSERT_TRUE(SetFileAttributesA(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(SetFileAttributesA(system.c_str(), FILE_ATTRIBUTE_SYSTEM));
  ASSERT_TRUE(SetFileAttributesA(ro.c_str(), FILE_ATTRIBUTE_READONLY));
  // The hidden folder "secret" is left out as well, so only the read-only file is listed.
  ASSERT_TRUE(SetFileAttributesA(dir.Path("secret").c_str(), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));
  std::vector<std::string> seen;
  ASSERT_TRUE(ListFolder(dir.Path(), [&](std::string_view name, bool) { seen.emplace_back(name); }));
  EXPECT_EQ(seen, std::vector<std::string>{"readonly.hpg"});
  SetFileAttributesA(ro.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A read-only file refuses the new text with the permission-denied error and keeps its own.
TEST(FilesWin32, WriteFileReplacingOverReadOnlyFile) {
  testing::TempDir dir;
  std::string ini = dir.Write("recaster.ini", "old");
  ASSERT_TRUE(SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_READONLY));
  int err = WriteFileReplacing(ini, "new");
  EXPECT_TRUE(IsPermissionDenied(err)) << err;
  EXPECT_EQ(testing::ReadAll(ini), "old");
  // No temporary file may be left beside the refused file.
  EXPECT_FALSE(testing::Exists(ini + ".tmp"));
  SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_NORMAL);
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
  // Both sides are lowered because LongPathOf returns each name in the case the listing stores.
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
  // The short form must contain no space, unlike the long names it stands for.
  EXPECT_EQ(short_form.find(' '), std::string::npos) << short_form;
  EXPECT_TRUE(PathExists(short_form));
  EXPECT_EQ(ToLower(LongPathOf(short_form)), ToLower(file));
  std::string short_folder = files.GetDosShortPathName(FolderOf(file));
  // The short form of a folder path keeps its trailing '\\'.
  EXPECT_EQ(short_folder.back(), '\\');
  EXPECT_EQ(short_folder.find(' '), std::string::npos) << short_folder;

  // A path the system cannot shorten comes back quoted when it needs quotes.
  EXPECT_EQ(files.GetDosShortPathName("C:\\No Such Folder\\a.hpg"), "\"C:\\No Such Folder\\a.hpg\"");
  // A path with no space needs no quotes, so it comes back unchanged.
  EXPECT_EQ(files.GetDosShortPathName("C:\\NoSuch\\a.hpg"), "C:\\NoSuch\\a.hpg");
  EXPECT_EQ(LongPathOf("C:\\No Such Folder\\a.hpg"), "");
  // The long form keeps the case of the listing.
  EXPECT_EQ(LongPathOf(ToUpper(file)), LongPathOf(file));
  // The last 22 characters are the file name, which must keep its spaces and mixed case.
  EXPECT_EQ(LongPathOf(file).substr(LongPathOf(file).size() - 22), "Picture Number One.hpg");
}

}  // namespace
}  // namespace imagekit
