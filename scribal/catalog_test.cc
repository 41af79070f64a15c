/*
 * Checks override-line parsing, the override path of a program, loading of compiled-in texts, and
 * how FormatText treats conversions without a matching argument.
 */
#include "catalog.h"

#include <gtest/gtest.h>

#include "text_format.h"

namespace scribal {
namespace {

TEST(Catalog, ParsesOverrideLines) {
  // 65542 passes as type 6 because 65542 − 65536 = 6; a backslash ending the text stays as it is.
  struct Case {
    std::string line;
    bool ok;
    long number;
    std::string text;
  } cases[] = {
      {"0011\t6\t405\tnew\\ntext\\", true, 405, "new\ntext\\"},
      {"11\t6\t1\t", true, 1, ""},
      {"17\t6\t405\tx", false, 0, ""},       // 0x17 is not Japanese
      {"0011\t65542\t405\tx", true, 405, "x"},  // type compared as 16 bits
      {"0011\t7\t405\tx", false, 0, ""},
      {"0011 6 405 x", false, 0, ""},
      {"0011\t6\t405", false, 0, ""},
      {"", false, 0, ""},
  };
  for (const Case& c : cases) {
    long n = 0;
    std::string text;
    EXPECT_EQ(c.ok, ParseCatalogLine(c.line, &n, &text)) << c.line;
    if (c.ok) {
      EXPECT_EQ(c.number, n);
      EXPECT_EQ(c.text, text);
    }
  }
}

// Only the last extension is replaced, so the dot in "k.x" stays; a name without one gets ".rc"
// added.
TEST(Catalog, OverridePathReplacesTheExtension) {
  EXPECT_EQ("/opt/k/scribal.rc", OverridePath("/opt/k/scribal"));
  EXPECT_EQ("C:\\k.x\\scribal.rc", OverridePath("C:\\k.x\\scribal.exe"));
}

TEST(Catalog, BuiltInTextsLoad) {
  EXPECT_EQ("a.dde:3 need identify", FormatText(LoadMessage(406), {"a.dde", 3}));
  // A number without a text yields a failure message naming that number.
  EXPECT_EQ("string resource(999) load Failure(", LoadMessage(999).substr(0, 34));
}

// A conversion without an argument prints nothing, %n is copied literally, and a mismatched
// argument prints as itself; "%04x" of 17 gives "0011".
TEST(TextFormat, NeverReadsMissingArguments) {
  EXPECT_EQ("a 12 x% %n", FormatText("a %d %s%% %n", {12, "x"}));
  EXPECT_EQ("[  7][007][ff]", FormatText("[%3d][%03d][%x]", {7, 7, 255}));
  EXPECT_EQ("only ", FormatText("only %s%d%s", {}));
  EXPECT_EQ("12 abc", FormatText("%s %d", {12, "abc"}));
  EXPECT_EQ("0011", FormatText("%04x", {17}));
}

}  // namespace
}  // namespace scribal
