/*
 * Checks defaults, the parsing rules, the screen bounds, the leading-number reader and the file
 * round trips of the settings code. The SettingsFile fixture gives each test a fresh temporary
 * folder that holds the ini path, and removes that folder before and after the test. In the round
 * trip, SaveSettings writes FormatSettings' twelve CR LF lines and LoadSettings reads them back
 * over the defaults of a different folder, so each field that matches must have come from the
 * file. FailedSaveKeepsTheOldFile uses FailingTarget to cause each write failure the platform
 * offers, then checks that the old file is still there unchanged.
 */
#include "settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "failing_target.h"

namespace spotsmith {
namespace {

// A position equal to the width is kept (OpenForm_X=19200 below), while 15361, one past the
// height, becomes 0.
const ScreenTwips kScreen{19200, 15360};  // 1280 x 1024 pixels at 15 twips

TEST(Settings, DefaultsAddOneSeparator) {
  // The folder is given without a separator, so one is appended to each of the three paths.
  Settings s = DefaultSettings("C:\\Tools\\Spotsmith");
  EXPECT_EQ(s.hpg_conv_path, "C:\\Tools\\Spotsmith\\");
  EXPECT_EQ(s.gao_conv_path, "C:\\Tools\\Spotsmith\\");
  EXPECT_EQ(s.output_path, "C:\\Tools\\Spotsmith\\");
  EXPECT_EQ(s.password, "");
  EXPECT_EQ(s.frm_view_x, 0);
  // A folder that already ends in a separator gets no second one.
  EXPECT_EQ(DefaultSettings("C:\\").output_path, "C:\\");
}

TEST(Settings, ParsingRules) {
  Settings s = DefaultSettings("D:\\p");
  // Keys that no line sets keep their defaults, so Output_Path stays "D:\p\".
  ParseSettings(
      "  FrmView_X = 1200  \r\n"
      "FrmView_Y=300.9\r\n"
      "frmview_x=55\r\n"            // other letter case: ignored
      "=FrmTP_X=10\r\n"             // starts with "="
      "FrmTP_Y 77\r\n"              // no "="
      "# FrmText_X=9\r\n"
      "\r\n"
      "FrmText_X=-1\r\n"            // negative
      "FrmText_Y=15361\r\n"         // below the screen
      "OpenForm_X=19200\r\n"        // exactly the width
      "OpenForm_Y=12abc\r\n"        // leading number
      "FrmTP_X=abc\r\n"
      "HPG_Conv_Path = E:\\hpg in\\ \r\n"
      "Password=a=b\n"              // value after the first "="
      "Unknown=1\r"
      "GAO_Conv_Path=\r\n",
      kScreen, &s);
  // The blanks around the line, the key and the value are all trimmed.
  EXPECT_EQ(s.frm_view_x, 1200);
  // 300.9 is rounded down to 300.
  EXPECT_EQ(s.frm_view_y, 300);
  // "abc" reads as leading number 0. The earlier "=FrmTP_X=10" line was skipped, so its 10 never
  // applies.
  EXPECT_EQ(s.frm_tp_x, 0);
  EXPECT_EQ(s.frm_tp_y, 0);
  // -1 is below 0 and becomes 0. 15361 is past the height 15360 and also becomes 0.
  EXPECT_EQ(s.frm_text_x, 0);
  EXPECT_EQ(s.frm_text_y, 0);
  EXPECT_EQ(s.open_form_x, 19200);
  EXPECT_EQ(s.open_form_y, 12);
  // Only the outer blank is trimmed; the space inside the folder name stays.
  EXPECT_EQ(s.hpg_conv_path, "E:\\hpg in\\");
  // The empty value still replaces the default folder. It was read at all only because the lone CR
  // after "Unknown=1" ended that line.
  EXPECT_EQ(s.gao_conv_path, "");
  EXPECT_EQ(s.output_path, "D:\\p\\");
  // The line is split at its first "=" only, and a lone LF also ends a line.
  EXPECT_EQ(s.password, "a=b");
}

TEST(Settings, PositionBoundsFollowTheScreen) {
  Settings s;
  // The same 5000 is past the width 4000 but within the height 6000: x is bounded by the width and
  // y by the height.
  ParseSettings("FrmView_X=5000\r\nFrmView_Y=5000\r\n", {4000, 6000}, &s);
  EXPECT_EQ(s.frm_view_x, 0);
  EXPECT_EQ(s.frm_view_y, 5000);
  // Exponent forms are read. 1e30 is far past the height and comes out as 0.
  ParseSettings("FrmView_X=1e3\r\nFrmView_Y=1e30\r\n", {4000, 6000}, &s);
  EXPECT_EQ(s.frm_view_x, 1000);
  EXPECT_EQ(s.frm_view_y, 0);
}

// A sign without digits, or text that does not start with a number, gives 0. In "3e" the bare "e"
// is left unread, giving 3.
TEST(Settings, LeadingNumber) {
  EXPECT_EQ(LeadingNumber(""), 0);
  EXPECT_EQ(LeadingNumber("-"), 0);
  EXPECT_EQ(LeadingNumber("  -12.5x"), -12.5);
  EXPECT_EQ(LeadingNumber("+7"), 7);
  EXPECT_EQ(LeadingNumber(".5"), 0.5);
  EXPECT_EQ(LeadingNumber("3e"), 3);
  EXPECT_EQ(LeadingNumber("x3"), 0);
}

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random seed and the test name make the folder unique per test and run, and remove_all
    // clears whatever an earlier run left there.
    dir_ = std::filesystem::temp_directory_path() /
           ("spotsmith_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ini_ = (dir_ / kSettingsFileName).string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Read() {
    // Binary mode keeps the CR LF pairs byte for byte for the comparison.
    std::ifstream in(ini_, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path dir_;
  std::string ini_;
};

TEST_F(SettingsFile, MissingFileGivesDefaults) {
  EXPECT_EQ(LoadSettings(ini_, "C:\\p", kScreen), DefaultSettings("C:\\p"));
}

TEST_F(SettingsFile, SaveWritesTwelveLinesAndLoadsBack) {
  Settings s = DefaultSettings("C:\\p");
  s.frm_text_x = 1;
  s.frm_text_y = 2;
  s.open_form_x = 3;
  s.open_form_y = 4;
  s.frm_tp_x = 5;
  s.frm_tp_y = 6;
  s.frm_view_x = 1200;
  s.frm_view_y = -45;  // off the screen: written as it is, read back as 0
  s.hpg_conv_path = "C:\\\x95\x5C\\";  // a folder named 表
  s.password = "pass word";
  ASSERT_TRUE(SaveSettings(ini_, s));
  EXPECT_EQ(Read(),
            "FrmText_X=1\r\nFrmText_Y=2\r\nOpenForm_X=3\r\nOpenForm_Y=4\r\n"
            "FrmTP_X=5\r\nFrmTP_Y=6\r\nFrmView_X=1200\r\nFrmView_Y=-45\r\n"
            "HPG_Conv_Path=C:\\\x95\x5C\\\r\nGAO_Conv_Path=C:\\p\\\r\nOutput_Path=C:\\p\\\r\n"
            "Password=pass word\r\n");
  // Loading with a different program folder shows the three paths came from the file and not from
  // the defaults.
  Settings back = LoadSettings(ini_, "X:\\other", kScreen);
  // -45 was written as it is but is out of bounds when read, so the expected value is adjusted to
  // 0.
  s.frm_view_y = 0;
  EXPECT_EQ(back, s);
  // Saving again replaces the file rather than appending to it.
  ASSERT_TRUE(SaveSettings(ini_, back));
  // Equal sizes show the second save replaced the file; an appended file would be twice as long.
  EXPECT_EQ(Read().size(), FormatSettings(back).size());
}

// A save that cannot be completed keeps the user's settings as they were.
TEST(SettingsSave, FailedSaveKeepsTheOldFile) {
  const std::string old_text = FormatSettings(DefaultSettings("C:\\old"));
  Settings s = DefaultSettings("C:\\a folder of a new name");
  // The 5000-character password makes the new text far longer than the old one.
  s.password = std::string(5000, 'p');
  for (kit::testing::WriteFailure failure : kit::testing::PlatformWriteFailures()) {
    SCOPED_TRACE(kit::testing::WriteFailureName(failure));
    kit::testing::FailingTarget target(failure, kSettingsFileName, old_text);
    // Failure kinds that cannot be set up on this machine are skipped.
    if (!target.Made()) continue;
    EXPECT_FALSE(SaveSettings(target.path(), s));
    // The listing must show only the ini file with its old text, and nothing else beside it. When
    // the folder itself is missing, there is nothing to list.
    EXPECT_EQ(target.Listing(),
              failure == kit::testing::WriteFailure::kMissingFolder ? "" : "spotsmith.ini=" + old_text + "\n");
  }
}

TEST_F(SettingsFile, UnwritableFileIsReported) {
  // A folder sitting at the file's path makes the write fail.
  std::filesystem::create_directories(ini_);  // a folder where the file should be
  EXPECT_FALSE(SaveSettings(ini_, Settings{}));
  // Missing parent folders are not created, so this save fails too.
  EXPECT_FALSE(SaveSettings((dir_ / "no" / "such" / kSettingsFileName).string(), Settings{}));
}

}  // namespace
}  // namespace spotsmith
