/*
 * Runs SplitStoredName over a table of names, each with the fault and components it must give. The
 * table covers both separators, double-byte characters whose trail byte is a separator or reserved
 * byte, and each refusal. The vector starts non-empty, so each case also checks that it is cleared
 * or replaced.
 */
#include "unit_names.h"

#include <gtest/gtest.h>

namespace scribal {
namespace {

// Device names are refused in any case and with any extension, while console.dde and com10 pass,
// because only the exact names or COM/LPT with one digit count.
TEST(SplitStoredName, SafeNamesAndRefusals) {
  // components is empty for every refusal.
  struct Case {
    const char* name;
    NameFault fault;
    std::vector<std::string> components;
  } cases[] = {
      {"a.dde", NameFault::kNone, {"a.dde"}},
      {"lib\\util.dde", NameFault::kNone, {"lib", "util.dde"}},
      {"lib/sub\\x.dde", NameFault::kNone, {"lib", "sub", "x.dde"}},
      {"\x95\x5c.dde", NameFault::kNone, {"\x95\x5c.dde"}},      // 表: its trail byte is "\"
      {"\x83\x7c\\a", NameFault::kNone, {"\x83\x7c", "a"}},      // ポ: its trail byte is "|"
      {"con.dde.txt", NameFault::kDevice, {}},
      {"", NameFault::kEmpty, {}},
      {"\\x.dde", NameFault::kAbsolute, {}},
      {"/etc/passwd", NameFault::kAbsolute, {}},
      {"C:x.dde", NameFault::kDrive, {}},
      {"a.dde:stream", NameFault::kDrive, {}},
      {"..\\x.dde", NameFault::kDots, {}},
      {"a\\..\\..\\x", NameFault::kDots, {}},
      {"a/./b", NameFault::kDots, {}},
      {"a\\\\b", NameFault::kEmptyComponent, {}},
      {"a\\", NameFault::kEmptyComponent, {}},
      {"a?b", NameFault::kBadCharacter, {}},
      {"a\tb", NameFault::kBadCharacter, {}},
      {"a|b", NameFault::kBadCharacter, {}},
      {"x.", NameFault::kTrailingDot, {}},
      {"...\\x", NameFault::kTrailingDot, {}},
      {"dir \\x", NameFault::kTrailingDot, {}},
      {"NUL", NameFault::kDevice, {}},
      {"sub\\Com1.dde", NameFault::kDevice, {}},
      {"lpt9", NameFault::kDevice, {}},
      {"aux .txt", NameFault::kDevice, {}},
      {"CONIN$", NameFault::kDevice, {}},
      {"console.dde", NameFault::kNone, {"console.dde"}},
      {"com10", NameFault::kNone, {"com10"}},
      // 0xF0 leads a character for the system but not for the script language.
      {"\xf0\\..\\x", NameFault::kAmbiguous, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> got{"left over"};
    EXPECT_EQ(c.fault, SplitStoredName(c.name, &got)) << c.name;
    EXPECT_EQ(c.components, got) << c.name;
  }
}

}  // namespace
}  // namespace scribal
