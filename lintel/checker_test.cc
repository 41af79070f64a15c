/*
 * Unit tests for the checker's pieces: FileNamePart over mixed separators and double-byte names,
 * the exact bytes of each result row, the NestStack limits at slot 100 and at the bottom, and the
 * three line scanners. The scanner tests build a fresh Checker for each case and call
 * ResetCheckState first, so each line is judged alone. Only CommentsNestAcrossLines feeds several
 * lines to one Checker, to show comment state carrying over. Expected row bodies are written as
 * raw byte strings, so any change to the text constants must be matched here byte for byte.
 */
#include "checker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lintel {
namespace {

// A path ending in a separator gives an empty name, and a path without a separator is its own
// name.
TEST(FileNamePart, TakesTheTextAfterTheLastSeparator) {
  const struct {
    std::string path, name;
  } cases[] = {
      {"C:\\scripts\\main.dde", "main.dde"},
      {"scripts/sub\\a.aya", "a.aya"},
      {"a.dde", "a.dde"},
      {"C:\\dir\\", ""},
      {"", ""},
      // "ソ" and "表" end in the byte of "\": part of the name, not separators.
      {"C:\\x\\\x83\x5c\x95\x5c.dde", "\x83\x5c\x95\x5c.dde"},
      {"\x83\x5c\\\x95\x5c", "\x95\x5c"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileNamePart(c.path), c.name) << c.path;
}

// Checks both row shapes. For kOpenQuote and the bracket statuses the body starts with a space and
// the line number again, while for kEndBeforeStart and kOverflow the body follows the header
// directly.
TEST(ProblemText, RowsCarryNameLineAndBody) {
  // "a.dde(12):  12行目の引用符が閉じられていません。"
  EXPECT_EQ(ProblemText(kOpenQuote, 12, "a.dde"),
            "a.dde(12):  12\x8d\x73\x96\xda\x82\xcc\x88\xf8\x97\x70\x95\x84\x82\xaa\x95\xc2\x82\xb6\x82\xe7\x82\xea"
            "\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1\x81\x42");
  // "b.aya(3): 範囲指定コメントが開始前に終了しました。"
  EXPECT_EQ(ProblemText(kEndBeforeStart, 3, "b.aya"),
            "b.aya(3): \x94\xcd\x88\xcd\x8e\x77\x92\xe8\x83\x52\x83\x81\x83\x93\x83\x67\x82\xaa\x8a\x4a\x8e\x6e\x91"
            "\x4f\x82\xc9\x8f\x49\x97\xb9\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42");
  // "a.dde(7): プリプロセッサのスタックがオーバーフローしました。"
  EXPECT_EQ(ProblemText(kOverflow, 7, "a.dde"),
            "a.dde(7): \x83\x76\x83\x8a\x83\x76\x83\x8d\x83\x5a\x83\x62\x83\x54\x82\xcc\x83\x58\x83\x5e\x83\x62\x83"
            "\x4e\x82\xaa\x83\x49\x81\x5b\x83\x6f\x81\x5b\x83\x74\x83\x8d\x81\x5b\x82\xb5\x82\xdc\x82\xb5\x82\xbd"
            "\x81\x42");
  // Statuses 4 to 7: "a.dde(5):  5行目の括弧の対応に問題を発見しました。"
  for (int status : {kNoOpener, kBraceInBracket, kRoundClosesSquare, kSquareClosesRound}) {
    // All four bracket statuses must give the same row.
    EXPECT_EQ(ProblemText(status, 5, "a.dde"),
              "a.dde(5):  5\x8d\x73\x96\xda\x82\xcc\x8a\x87\x8c\xca\x82\xcc\x91\xce\x89\x9e\x82\xc9\x96\xe2\x91\xe8"
              "\x82\xf0\x94\xad\x8c\xa9\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42");
  }
}

// The end-of-file rows put the opener between two fixed pieces of text, with the same tail for
// each; kSquare prints "[" and kRound prints "(".
TEST(ProblemText, EndOfFileRows) {
  // "a.dde(1):  1行目のコメント『/*』が閉じられていません。"
  EXPECT_EQ(OpenCommentText(1, "a.dde"),
            "a.dde(1):  1\x8d\x73\x96\xda\x82\xcc\x83\x52\x83\x81\x83\x93\x83\x67\x81\x77/*\x81\x78\x82\xaa\x95\xc2"
            "\x82\xb6\x82\xe7\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1\x81\x42");
  // "行目の括弧『" + "[" / "{" + "』が閉じられていません。"
  const std::string tail = "\x81\x78\x82\xaa\x95\xc2\x82\xb6\x82\xe7\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1\x81\x42";
  EXPECT_EQ(OpenBracketText(20, kSquare, "x.dde"), "x.dde(20):  20\x8d\x73\x96\xda\x82\xcc\x8a\x87\x8c\xca\x81\x77[" + tail);
  EXPECT_EQ(OpenBracketText(2, kRound, "x.dde"), "x.dde(2):  2\x8d\x73\x96\xda\x82\xcc\x8a\x87\x8c\xca\x81\x77(" + tail);
  EXPECT_EQ(OpenBraceText(9, "x.dde"), "x.dde(9):  9\x8d\x73\x96\xda\x82\xcc\x8a\x87\x8c\xca\x81\x77{" + tail);
}

TEST(NestStack, HoldsAHundredOpenersAndNeverPassesSlot100) {
  NestStack s;
  s.Reset();
  for (int i = 1; i <= 100; ++i) ASSERT_TRUE(s.Push(i)) << i;
  EXPECT_EQ(s.depth(), 99);
  EXPECT_FALSE(s.Push(101));  // the 101st
  EXPECT_EQ(s.depth(), 100);
  EXPECT_FALSE(s.TopOpen());
  ASSERT_NE(s.LeftOpen(), nullptr);
  EXPECT_EQ(s.LeftOpen()->line, 100);  // the slot below the top
  EXPECT_TRUE(s.Push(102));            // slot 100 is free
  EXPECT_EQ(s.LeftOpen()->line, 102);
  for (int i = 0; i < 5; ++i) {
    EXPECT_FALSE(s.Push(103));
    EXPECT_EQ(s.depth(), 100);
  }
  for (int i = 0; i < 101; ++i) ASSERT_TRUE(s.Pop()) << i;
  EXPECT_FALSE(s.Pop());
  EXPECT_EQ(s.depth(), 0);
  EXPECT_EQ(s.LeftOpen(), nullptr);
}

// The first push fills slot 0 without moving depth; once popped, slot 0 is free again and takes
// the next push, and only the push after that moves depth to 1.
TEST(NestStack, PopAtTheBottomKeepsDepthZero) {
  NestStack s;
  s.Reset();
  EXPECT_FALSE(s.Pop());
  EXPECT_TRUE(s.Push(4));
  EXPECT_EQ(s.depth(), 0);
  EXPECT_EQ(s.LeftOpen()->line, 4);
  EXPECT_TRUE(s.Pop());
  EXPECT_EQ(s.LeftOpen(), nullptr);
  EXPECT_TRUE(s.Push(5));  // slot 0 again
  EXPECT_TRUE(s.Push(6));
  EXPECT_EQ(s.depth(), 1);
}

// Kept text of the comment scan, one line at a time from a fresh state.
TEST(ScanCommentLine, KeepsTheLineWithoutItsComments) {
  const struct {
    std::string line, kept;
    int status;
  } cases[] = {
      {"a /* b */ c", "a  c", kOk},
      {"a // b */ c", "a ", kOk},
      {"s = \"http://x/*y*/\"; // z", "s = \"http://x/*y*/\"; ", kOk},
      {"/* \" */ x", " x", kOk},                     // a quote in a comment opens no string
      {"x \"abc", "x \"abc", kOpenQuote},            // kept whole
      {"\"a\\\"b\" c", "\"a\\\"b\" c", kOk},         // escaped after one backslash
      {"\"a\\\\\" \"", "\"a\\\\\" \"", kOpenQuote},  // two backslashes: the string ends
      {"\"a\\\\\\\" \"", "\"a\\\\\\\" \"", kOpenQuote},  // three: ends as well
      {"\\\"", "\\\"", kOk},                         // one character before it is enough
      {"\"\x95\x5c\" x", "\"\x95\x5c\" x", kOk},     // the trail byte of "表" is no backslash
      {"x */ y", "", kEndBeforeStart},
      {"a /*/ b", "a ", kOk},
      {"a \x81\x5b\x81\x7b /* \x95\x5c */ b", "a \x81\x5b\x81\x7b  b", kOk},
      {"\x81", "\x81", kOk},         // a lone lead byte at the end stays
      {"\x81\"x", "\x81\"x", kOpenQuote},  // "\"" is never a trail byte
  };
  // A new Checker for each case means no comment stays open from an earlier case; status starts at
  // -1 to show that the scan always sets it.
  for (const auto& c : cases) {
    Checker checker;
    checker.ResetCheckState();
    int status = -1;
    EXPECT_EQ(checker.ScanCommentLine(c.line, 1, status), c.kept) << c.line;
    EXPECT_EQ(status, c.status) << c.line;
  }
}

// The first line opens two comments and closes one, keeping "a ". The second starts inside the
// outer comment, drops "e" and closes it, keeping " f". With nothing open, the closer on the third
// line is stray.
TEST(ScanCommentLine, CommentsNestAcrossLines) {
  Checker checker;
  checker.ResetCheckState();
  int status = -1;
  EXPECT_EQ(checker.ScanCommentLine("a /* b /* c */ d", 1, status), "a ");
  EXPECT_EQ(checker.ScanCommentLine("e */ f", 2, status), " f");
  EXPECT_EQ(status, kOk);
  EXPECT_EQ(checker.comments().LeftOpen(), nullptr);
  // The stray closer empties the whole line, so the "g" before it is lost too.
  EXPECT_EQ(checker.ScanCommentLine("g */", 3, status), "");
  EXPECT_EQ(status, kEndBeforeStart);
}

// Each case runs alone from a fresh state, so only the first problem on the line is reported, and
// the stacks left behind are not checked.
TEST(ScanBracketLine, StatusOfOneLine) {
  const struct {
    std::string line;
    int status;
  } cases[] = {
      {"f(a[1])", kOk},
      {"(]", kSquareClosesRound},
      {"[)", kRoundClosesSquare},
      {")", kNoOpener},
      {"( {", kBraceInBracket},
      {"[ }", kBraceInBracket},
      {"{ }", kOk},
      {"\"(\" \")\"", kOk},
      {")]", kNoOpener},       // the first problem only
      {") \"abc", kNoOpener},  // the scan ended before the string
      {"( \"abc", kOpenQuote},
      {"\x81\x5b\x81\x5d", kOk},  // "ー‐": trail bytes of "[" and "]"
      {"\"\x95\x5c\" )", kNoOpener},
  };
  for (const auto& c : cases) {
    Checker checker;
    checker.ResetCheckState();
    int status = -1;
    checker.ScanBracketLine(c.line, 1, status);
    EXPECT_EQ(status, c.status) << c.line;
  }
}

// Brackets are ignored here, so "{ ( } )" passes, and braces inside strings push nothing. The
// double-byte pair in the fourth case is skipped whole, so the lone closer after it finds no
// opener.
TEST(ScanBraceLine, StatusOfOneLine) {
  const struct {
    std::string line;
    int status;
  } cases[] = {
      {"{ ( } )", kOk}, {"}", kNoOpener}, {"\"{\"", kOk}, {"\x81\x7b\x81\x7d }", kNoOpener}, {"{ \"x", kOpenQuote},
  };
  for (const auto& c : cases) {
    Checker checker;
    checker.ResetCheckState();
    int status = -1;
    checker.ScanBraceLine(c.line, 1, status);
    EXPECT_EQ(status, c.status) << c.line;
  }
}

}  // namespace
}  // namespace lintel
