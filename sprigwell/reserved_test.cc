/*
 * Checks LoadReservedNames against INI files written byte for byte to the temp folder, and checks
 * the IniPathFor and FolderOf path helpers. The fixture names the file after the current test and
 * deletes it in TearDown.
 */
#include "reserved.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sprigwell {
namespace {

// Names come out in the set's sorted order, each followed by "|"; an empty set gives an empty
// string.
std::string Join(const std::set<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += n + "|";
  return out;
}

class Reserved : public ::testing::Test {
 protected:
  void SetUp() override {
    ini_ = (std::filesystem::temp_directory_path() /
            ("sprigwell_reserved_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             ".ini"))
               .string();
  }
  void TearDown() override { std::filesystem::remove(ini_); }
  void Write(std::string_view text) { std::ofstream(ini_, std::ios::binary) << text; }
  std::string ini_;
};

// The same answers from the system's profile call and from the Linux reader.
TEST_F(Reserved, SectionLines) {
  // Mixes CR LF and LF endings, a blank line, a comment line, a key=value line and a lower-case
  // section name; the expectations show spaces trimmed, blank and comment lines dropped, and the
  // lower-case section still read.
  Write(
      "top=1\r\n"
      "[ReservedAction]\r\n"
      "main\r\n"
      "  idle  \r\n"
      "\r\n"
      "; a comment\r\n"
      "click = on\r\n"
      "\x8A\x4A\x8E\x6E\r\n"
      "[other]\n"
      "x\n"
      "[reservedvar]\n"
      "m_x\n"
      "m_y=\n"
      "\n");
  const TReservedNames names = LoadReservedNames(ini_);
  EXPECT_EQ("click=on|idle|main|\x8A\x4A\x8E\x6E|", Join(names.actions));
  EXPECT_EQ("m_x|m_y=|", Join(names.vars));
  EXPECT_TRUE(names.IsBold(DeclKind::kAction, "main"));
  EXPECT_TRUE(names.IsBold(DeclKind::kVar, "m_x"));
  EXPECT_FALSE(names.IsBold(DeclKind::kVar, "main"));
  // A function is never bold, even when its name is a reserved action.
  EXPECT_FALSE(names.IsBold(DeclKind::kFunction, "main"));
}

TEST_F(Reserved, SectionThatDoesNotFitAddsNothing) {
  // Lines of 9 bytes plus their terminators: 1023 lines report 10230 bytes and fit;
  // 1024 lines would need 10240 and are cut.
  for (int lines : {1023, 1024}) {
    std::string text = "[ReservedVar]\n";
    for (int i = 0; i < lines; ++i) text += "v" + std::to_string(10000000 + i) + "\n";
    text += "[ReservedAction]\nmain\n";
    Write(text);
    const TReservedNames names = LoadReservedNames(ini_);
    EXPECT_EQ(lines == 1023 ? 1023u : 0u, names.vars.size()) << lines;
    // The action section after the dropped one still loads.
    EXPECT_EQ("main|", Join(names.actions));
  }
}

TEST_F(Reserved, MissingFileOrSectionGivesNoNames) {
  // A path that does not exist gives two empty sets, not an error.
  TReservedNames names = LoadReservedNames(ini_ + ".none");
  EXPECT_TRUE(names.actions.empty() && names.vars.empty());
  Write("[ReservedAction]\nmain\n");
  names = LoadReservedNames(ini_);
  EXPECT_EQ("main|", Join(names.actions));
  EXPECT_TRUE(names.vars.empty());
}

TEST(ReservedPaths, IniBesideProgram) {
  EXPECT_EQ("C:\\kit\\sprigwell.ini", IniPathFor("C:\\kit\\sprigwell.exe"));
  EXPECT_EQ("/opt/kit/sprigwell.ini", IniPathFor("/opt/kit/sprigwell"));
  // A dot in a folder name is not taken for an extension, so ".ini" is appended to the bare file
  // name.
  EXPECT_EQ("/opt/k.d/sprigwell.ini", IniPathFor("/opt/k.d/sprigwell"));
  // "\x95\x5C" is one character whose second byte is a backslash.
  EXPECT_EQ("C:\\\x95\x5C.d\\tool.ini", IniPathFor("C:\\\x95\x5C.d\\tool.exe"));
  // The literal is split so "a" is not read as part of the \x escape; a name with no extension
  // gets ".ini" appended.
  EXPECT_EQ("C:\\\x95\x5C" "a.ini", IniPathFor("C:\\\x95\x5C" "a"));
  EXPECT_EQ("C:\\\x95\x5C\\", FolderOf("C:\\\x95\x5C\\x.exe"));
  // The only backslash is a trail byte, so there is no folder and the result is empty.
  EXPECT_EQ("", FolderOf("\x95\x5C" "x"));
}

}  // namespace
}  // namespace sprigwell
