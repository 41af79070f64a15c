#include "path.h"

#include <gtest/gtest.h>

namespace scribal {
namespace {

// Native form of a path written with "/".
std::string N(std::string p) {
  for (char& c : p) {
    if (c == '/') c = NativeSeparator();
  }
  return p;
}

TEST(Path, JoinsIncludesToTheSourceFolder) {
  struct Case {
    std::string source, text, expected;
  } cases[] = {
      {"a.dde", "sub\\b.dde", N("sub/b.dde")},
      {N("x/a.dde"), "sub/b.dde", N("x/sub/b.dde")},
      {N("x/y/a.dde"), "..\\b.dde", N("x/b.dde")},
      {N("x/a.dde"), "..\\..\\b.dde", N("../b.dde")},
      {"a.dde", ".\\b.dde", "b.dde"},
      {N("x/a.dde"), "sub\\\x95\x5C\\c.dde", N("x/sub/\x95\x5C/c.dde")},  // 0x5C second byte kept
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, JoinInclude(c.source, c.text)) << c.source << " + " << c.text;
  // An absolute text stands for itself.
  const std::string abs = N("/lib/b.dde");
  EXPECT_EQ(RootLength(abs) > 0 ? abs : N("x/lib/b.dde"), JoinInclude(N("x/a.dde"), "/lib/b.dde"));
}

TEST(Path, StoredFormAndNameParts) {
  EXPECT_EQ("sub\\\x95\x5C\\c.dde", StoredForm(N("sub/\x95\x5C/c.dde")));
  EXPECT_EQ("\x95\x5C", FileNamePart(N("x/\x95\x5C")));
  EXPECT_TRUE(HasExtension(N("x.y/out.bin")));
  EXPECT_FALSE(HasExtension(N("x.y/out")));
}

// On Linux "/" always separates: a lead byte before it is a byte of its own
// (UTF-8 "テ" is E3 83 86). On Windows "\" after a lead byte is its trail byte.
TEST(Path, LeadByteBeforeSlashOnLinux) {
  if (NativeSeparator() != '/') GTEST_SKIP() << "\\ is the separator here";
  EXPECT_EQ("x/\xE3\x83\x86/b.dde", JoinInclude("x/\xE3\x83\x86/a.dde", "b.dde"));
  EXPECT_EQ("\xE3\x83\x86/c.dde", JoinInclude("\xE3\x83\x86/a.dde", "\x86/../c.dde"));
  EXPECT_EQ("a.dde", FileNamePart("\xE3\x83\x86/a.dde"));
  EXPECT_EQ(5u, LastSeparator("x/\xE3\x83\x86/a"));
  EXPECT_TRUE(SeparatorAt("\x86/a", 1));
  EXPECT_EQ("\xE3\x83\x86\\a", StoredForm("\xE3\x83\x86/a"));
}

}  // namespace
}  // namespace scribal
