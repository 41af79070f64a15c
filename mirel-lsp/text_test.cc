/*
 * Checks the conversion between client text and CP932 bytes, the UTF-16 column map of each line,
 * edits given as protocol ranges, and file URI round trips, mostly as tables of cases.
 */
#include "text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uri.h"

namespace mirel {
namespace {

// "あ" U+3042 is 82 A0 in CP932; "ｱ" U+FF71 is B1; "😀" U+1F600 is a surrogate
// pair that CP932 cannot hold, as is "é".
TEST(Text, ProtocolTextToCp932AndColumns) {
  struct Case {
    std::string utf8;
    std::string cp932;
    std::vector<std::vector<int>> columns;  // per line: UTF-16 column of each byte column, and one past the end
    std::vector<Unrepresentable> unrepresentable;
  };
  // Lines end at CR LF, a lone CR or LF, and a '?' standing for a surrogate pair takes two
  // columns, so in the fifth case 'b' at byte 2 is at column 3.
  const std::vector<Case> cases = {
      {"ab", "ab", {{0, 1, 2}}, {}},
      {"a\xE3\x81\x82z", "a\x82\xA0z", {{0, 1, 1, 2, 3}}, {}},
      {"\xEF\xBD\xB1x", "\xB1x", {{0, 1, 2}}, {}},
      {"x\r\n\xE3\x81\x82\ry\nz", "x\r\n\x82\xA0\ry\nz", {{0, 1}, {0, 0, 1}, {0, 1}, {0, 1}}, {}},
      {"a\xF0\x9F\x98\x80" "b\n\xC3\xA9", "a?b\n?", {{0, 1, 3, 4}, {0, 1}}, {{0, 1, 2}, {1, 0, 1}}},
      {"", "", {{0}}, {}},
      {"a\n", "a\n", {{0, 1}, {0}}, {}},
  };
  for (const Case& c : cases) {
    const Text t = Text::FromUtf8(c.utf8);
    EXPECT_EQ(t.bytes(), c.cp932) << c.utf8;
    ASSERT_EQ(t.line_count(), static_cast<int>(c.columns.size())) << c.utf8;
    for (int line = 0; line < t.line_count(); ++line) {
      std::vector<int> columns;
      for (std::size_t b = 0; b <= t.Line(line).size(); ++b) columns.push_back(t.Column16(line, b));
      EXPECT_EQ(columns, c.columns[static_cast<std::size_t>(line)]) << c.utf8 << " line " << line;
      // Every character start maps back to its byte column.
      for (std::size_t b = 0; b <= t.Line(line).size(); ++b) {
        // A byte column with the same UTF-16 column as the one before is the second byte of a
        // double-byte character: in 'a', 82 A0, 'z', byte 2 maps to column 1, and ByteColumn(1)
        // gives byte 1, so that byte is not checked.
        if (b > 0 && columns[b] == columns[b - 1]) continue;
        EXPECT_EQ(t.ByteColumn(line, columns[b]), b) << c.utf8 << " line " << line;
      }
    }
    ASSERT_EQ(t.unrepresentable().size(), c.unrepresentable.size()) << c.utf8;
    for (std::size_t i = 0; i < c.unrepresentable.size(); ++i) {
      EXPECT_EQ(t.unrepresentable()[i].line, c.unrepresentable[i].line);
      EXPECT_EQ(t.unrepresentable()[i].column, c.unrepresentable[i].column);
      EXPECT_EQ(t.unrepresentable()[i].length, c.unrepresentable[i].length);
    }
  }
}

TEST(Text, FileBytesFollowTheDoubleByteRule) {
  const Text t = Text::FromCp932("\x82\xA0\x95\x5C" "a\r\n\x82");
  EXPECT_EQ(t.Length16(0), 3);
  EXPECT_EQ(t.Column16(0, 4), 2);
  EXPECT_EQ(t.Offset(1, 0), 7u);
  EXPECT_EQ(t.Offset(9, 9), 8u);  // clamped to the text
  EXPECT_EQ(t.LineOf(6), 0);
  EXPECT_EQ(t.LineOf(7), 1);
  EXPECT_EQ(ToUtf8("\x82\xA0"), "\xE3\x81\x82");
}

TEST(Text, ApplyEdit) {
  struct Case {
    std::string before;
    int l1, c1, l2, c2;
    std::string insert;
    std::string after;
  };
  // Columns count UTF-16 units: U+3042 is one unit, so columns 1 to 2 are 'b'; the emoji is two
  // units, so 'b' is columns 2 to 3.
  const std::vector<Case> cases = {
      {"abc", 0, 1, 0, 2, "X", "aXc"},
      {"a\r\nbc", 1, 0, 1, 1, "", "a\r\nc"},
      {"\xE3\x81\x82" "b", 0, 1, 0, 2, "", "\xE3\x81\x82"},
      {"\xF0\x9F\x98\x80" "b", 0, 2, 0, 3, "c", "\xF0\x9F\x98\x80" "c"},
      {"a\nb", 0, 1, 1, 0, "", "ab"},
      {"ab", 5, 0, 9, 9, "!", "ab!"},  // beyond the end: appended
  };
  for (const Case& c : cases) EXPECT_EQ(ApplyEdit(c.before, c.l1, c.c1, c.l2, c.c2, c.insert), c.after) << c.before;
}

TEST(Uri, RoundTrip) {
  EXPECT_EQ(PathOfUri("http://x/y"), "");
  // A file URI needs a slash after its authority to give a path.
  EXPECT_EQ(PathOfUri("file://otherhost"), "");
  // Percent escapes are decoded and written again with upper-case hex digits, so this URI comes
  // back unchanged.
  const std::string uri = UriOfPath(PathOfUri("file:///tmp/a%20b/%E3%81%82.dde"));
  EXPECT_EQ(uri, "file:///tmp/a%20b/%E3%81%82.dde");
}

}  // namespace
}  // namespace mirel
