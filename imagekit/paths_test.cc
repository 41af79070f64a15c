/*
 * Checks the path helpers against a table in which each row gives a path and what every helper
 * must return for it, then tests separators, quoting, case mapping, trimming and number text on
 * their own. Several cases hold the CP932 character "\x95\x5C", whose trail byte equals "\" and
 * must never be taken for a separator.
 */
#include "paths.h"

#include <gtest/gtest.h>

namespace imagekit {
namespace {

struct Case {
  const char* path;
  const char* extension;   // ExtensionOf
  const char* file_name;   // FileNameOf
  const char* folder;      // FolderOf
  const char* base;        // BaseNameOf
  const char* upper_ext;   // cFile Extension
};

// "\x95\x5C" is a double-byte character whose trail byte is "\".
const Case kCases[] = {
    {"C:\\DIR\\a.hpg", "hpg", "a.hpg", "C:\\DIR\\", "a", "HPG"},
    {"C:\\x.gao", "gao", "x.gao", "C:\\", "x", "GAO"},
    {"C:\\a.b.hpg", "hpg", "a.b.hpg", "C:\\", "a", "HPG"},
    {"C:\\ab.c", "c", "ab.c", "C:\\", "", "C"},
    {"x.gao", "gao", "x.gao", "x.gao", "", "GAO"},
    {"a.b\\c", "b\\c", "c", "a.b\\", "", ""},
    {"C:\\IMG\\PICTURE", "", "PICTURE", "C:\\IMG\\", "PICTURE", ""},
    {"C:\\IMG\\", "", "", "C:\\IMG\\", "", ""},
    {"/home/u/pic.png", "png", "/home/u/pic.png", "/home/u/pic.png", "pic", "PNG"},
    {"C:\\\x95\x5C\\pic.Jpeg", "Jpeg", "pic.Jpeg", "C:\\\x95\x5C\\", "pic", "JPEG"},
    {"C:\\\x95\x5C", "", "\x95\x5C", "C:\\", "", ""},
    {"", "", "", "", "", ""},
};

TEST(Paths, Table) {
  for (const Case& c : kCases) {
    // Adds the path to every failure message, so a failing row can be found among the others.
    SCOPED_TRACE(c.path);
    // ExtensionOf looks at the whole string, so for "a.b\c" it returns "b\c", while UpperExtension
    // meets the "\" before any "." and returns empty.
    EXPECT_EQ(ExtensionOf(c.path), c.extension);
    EXPECT_EQ(FileNameOf(c.path), c.file_name);
    EXPECT_EQ(FolderOf(c.path), c.folder);
    // BaseNameOf gives "" for "C:\ab.c" because "ab.c" is shorter than 5, and gives "pic" for
    // "/home/u/pic.png" because it counts "/" as a separator, which FileNameOf and FolderOf do
    // not.
    EXPECT_EQ(BaseNameOf(c.path), c.base);
    EXPECT_EQ(UpperExtension(c.path), c.upper_ext);
  }
}

TEST(Paths, SeparatorsAndQuotes) {
  EXPECT_EQ(AddDirSep("C:\\A"), "C:\\A\\");
  EXPECT_EQ(AddDirSep("C:\\A\\"), "C:\\A\\");
  // The trailing 0x5C here is a trail byte, not a separator, so one more "\" is still added.
  EXPECT_EQ(AddDirSep("C:\\\x95\x5C"), "C:\\\x95\x5C\\");
  EXPECT_EQ(AddDirSep(""), "\\");
  EXPECT_EQ(AddQuotesToFN("C:\\My Files\\a.hpg"), "\"C:\\My Files\\a.hpg\"");
  EXPECT_EQ(AddQuotesToFN("C:\\A,B\\a.hpg"), "\"C:\\A,B\\a.hpg\"");
  EXPECT_EQ(AddQuotesToFN("C:\\A\\b.hpg"), "C:\\A\\b.hpg");
}

TEST(Paths, CaseTrimAndNumbers) {
  EXPECT_EQ(ToUpper("a.hpg \x82\x61"), "A.HPG \x82\x61");  // "\x82\x61" (Ａ) keeps its trail byte
  EXPECT_EQ(ToLower("A.HPG"), "a.hpg");
  EXPECT_EQ(Trim("  a.hpg "), "a.hpg");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Trimmed(12), "12");
  EXPECT_EQ(Trimmed(-3), "-3");
  EXPECT_EQ(Trimmed(0), "0");
}

TEST(Paths, FindDirSepSkipsTrailBytes) {
  const std::string table_folder = "C:\\\x95\x5c\\a.hpg";  // "表" ends in 0x5C
  EXPECT_EQ(FindDirSep(table_folder), 2u);
  // From 3 the scan starts on the lead byte 0x95, skips its trail byte at 4 and finds the real
  // separator at 5.
  EXPECT_EQ(FindDirSep(table_folder, 3), 5u);
  EXPECT_EQ(FindDirSep("a.hpg"), std::string::npos);
  EXPECT_EQ(FindDirSep("\x95\x5c"), std::string::npos);
}

}  // namespace
}  // namespace imagekit
