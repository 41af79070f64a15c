#include "ascii.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(Ascii, FoldingAndCaseBlindOrder) {
  struct Case {
    std::string a, b;
    int order;  // sign of CompareNoCase(a, b)
    std::string lower_a, upper_a;
  };
  const Case cases[] = {
      {"", "", 0, "", ""},
      {"Main.DDE", "main.dde", 0, "main.dde", "MAIN.DDE"},
      {"a", "B", -1, "a", "A"},
      {"b", "A", 1, "b", "B"},
      {"ab", "AB_", -1, "ab", "AB"},
      {"[_", "[`", -1, "[_", "[_"},                           // "_" 0x5F before "`" 0x60: folded letters only
      {"\x82\x61x", "\x82\x61X", 0, "\x82\x61x", "\x82\x61X"},  // "Ａ" keeps its trail byte 0x61
      {"\x82\x41", "\x82\x61", 0, "\x82\x41", "\x82\x41"},      // the compare goes byte by byte
      {"\xE9", "\xC9", 1, "\xE9", "\xE9"},                      // no folding above ASCII
  };
  for (const Case& c : cases) {
    const int order = CompareNoCase(c.a, c.b);
    EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " / " << c.b;
    EXPECT_EQ(EqualNoCase(c.a, c.b), c.order == 0) << c.a << " / " << c.b;
    EXPECT_EQ(ToAsciiLower(c.a), c.lower_a) << c.a;
    EXPECT_EQ(ToAsciiUpper(c.a), c.upper_a) << c.a;
  }
}

}  // namespace
}  // namespace kit
