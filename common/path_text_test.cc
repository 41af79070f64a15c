/*
 * Table tests for the path text functions. Each case gives a path, the separators to use, and the
 * expected last separator, file name, folder and ".ini" replacement. The device name table covers
 * case, extensions, trailing blanks, folders and near misses.
 */
#include "path_text.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

// "\x95\x5C" (表) ends in the byte of "\"; "\xE3\x83\x86" is テ in UTF-8, whose
// "\xE3\x83" reads as a CP932 character and whose "\x86" is a lead byte.
TEST(Path, PartsAndExtensions) {
  struct Case {
    std::string path, separators;
    std::size_t last;  // LastSeparator
    std::string name, folder, ini;
  };
  const auto npos = std::string::npos;
  // last is the byte position LastSeparator returns: for C:\kit\tool.exe it is 6, the second
  // backslash.
  const Case cases[] = {
      {"", "\\/", npos, "", "", ".ini"},
      {"tool", "\\/", npos, "tool", "", "tool.ini"},
      {"C:\\kit\\tool.exe", "\\/", 6, "tool.exe", "C:\\kit\\", "C:\\kit\\tool.ini"},
      {"/opt/k.d/tool", "\\/", 8, "tool", "/opt/k.d/", "/opt/k.d/tool.ini"},
      {"a.b\\c", "\\/", 3, "c", "a.b\\", "a.b\\c.ini"},
      {"C:\\\x95\x5C.d\\tool.exe", "\\/", 7, "tool.exe", "C:\\\x95\x5C.d\\", "C:\\\x95\x5C.d\\tool.ini"},
      {"C:\\\x95\x5C", "\\/", 2, "\x95\x5C", "C:\\", "C:\\\x95\x5C.ini"},
      {"C:\\\x95\x5C" "a", "\\/", 2, "\x95\x5C" "a", "C:\\", "C:\\\x95\x5C" "a.ini"},
      {"x/\xE3\x83\x86/a.dde", "/", 5, "a.dde", "x/\xE3\x83\x86/", "x/\xE3\x83\x86/a.ini"},
      {"\x83/b", "/", 1, "b", "\x83/", "\x83/b.ini"},     // a lead byte before "/" stands alone
      {"\xF0\x5C" "b", "\\", npos, "\xF0\x5C" "b", "", "\xF0\x5C" "b.ini"},  // system rule lead byte
      {"C:\\A\\", "\\", 4, "", "C:\\A\\", "C:\\A\\.ini"},
      {"/home/u/pic.png", "\\", npos, "/home/u/pic.png", "", "/home/u/pic.ini"},
      {"dir.x/.profile", "/", 5, ".profile", "dir.x/", "dir.x/.ini"},
      {"a\\b.c\\d", "/", npos, "a\\b.c\\d", "", "a\\b.ini"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(LastSeparator(c.path, c.separators), c.last);
    EXPECT_EQ(FileNamePart(c.path, c.separators), c.name);
    EXPECT_EQ(FolderPart(c.path, c.separators), c.folder);
    EXPECT_EQ(ReplaceExtension(c.path, ".ini", c.separators), c.ini);
    // EndsWithSeparator must agree with LastSeparator. It is true for C:\A\, whose last separator
    // sits at 4 of 5 bytes, and false for a path ending in a trail byte 0x5C.
    EXPECT_EQ(EndsWithSeparator(c.path, c.separators), !c.path.empty() && c.last == c.path.size() - 1);
  }
}

TEST(Path, DeviceNames) {
  struct Case {
    std::string path;
    bool device;
  };
  // The negatives include COM0 and COM10 (a zero digit, or five characters), a leading blank, the
  // prefix in xCON, CON used as a folder, and a double-byte character in place of the digit.
  const Case cases[] = {
      {"CON", true},          {"con.duv", true},         {"NUL.wav", true},     {"nul", true},
      {"COM1", true},         {"lpt9.txt", true},        {"AUX.a.b", true},     {"PRN  .log", true},
      {"NUL.", true},         {"CONIN$", true},          {"conout$.x", true},   {"C:\\x\\CON", true},
      {"out/NUL.wav", true},  {"\x95\x5C\\aux", true}, {"COM0", false},       {"COM10", false},
      {"LPT", false},         {"CONSOLE", false},        {"xCON", false},       {"CON\\a.duv", false},
      {" CON", false},        {"NULL.wav", false},       {"", false},           {"COM\x82\xA0", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsDeviceName(c.path), c.device) << c.path;
}

}  // namespace
}  // namespace kit
