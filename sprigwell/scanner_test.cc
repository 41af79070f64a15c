/*
 * Tests the tokeniser's rules, line counts, CR LF handling and byte offsets, then the declaration
 * scan, deep nesting, message texts and file opening. Tokens and Scan render each result as one
 * string, so every case is a single comparison: tokens joined by "|" and ending in the error
 * number in angle brackets, or declarations followed by "=> " and the message.
 */
#include "scanner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace sprigwell {
namespace {

// The loop ends only by a TGetTokenError, and the end of the text shows as <0>, so every case that
// tokenises fully ends in "<0>"; line_out gets the count after the last token.
std::string Tokens(std::string_view text, int* line_out = nullptr) {
  TScriptReader in(text);
  int line = 1;
  std::string out;
  try {
    for (;;) out += GetToken(in, line) + "|";
  } catch (TGetTokenError e) {
    out += "<" + std::to_string(static_cast<int>(e)) + ">";
  }
  if (line_out) *line_out = line;
  return out;
}

const char* Kind(DeclKind k) {
  return k == DeclKind::kAction ? "action" : k == DeclKind::kFunction ? "function" : "var";
}

// "kind line/physical name|display" per item, then "=> message".
std::string Scan(std::string_view text) {
  TScriptReader in(text);
  std::string out;
  const std::string message = ScanScript(in, "t.dde", [&](Declaration&& d) {
    out += std::string(Kind(d.kind)) + " " + std::to_string(d.line) + "/" + std::to_string(d.physical_line) + " " +
           d.name + "|" + d.display + "\n";
  });
  return out + "=> " + message;
}

// Builds the expected tail of a failing case for the fixed path t.dde.
std::string Err(TGetTokenError e, int line) { return "=> " + ScanErrorMessage(e, "t.dde", line); }

TEST(GetToken, Rules) {
  struct Case {
    const char* text;
    const char* tokens;
  } cases[] = {
      {"", "<0>"},
      {" \t\n", "<0>"},
      {"a+=b ++ -> <<= ! != *= %x", "a|+=|b|+|+|-|>|<|<=|!|!=|*=|%|x|<0>"},
      {"&& &= || |= == =", "&&|&|=||||||=|==|=|<0>"},
      {"12ab 0x1F 9g", "12ab|0|x1F|9|g|<0>"},
      {"_a1 b_2c", "_a1|b_2c|<0>"},
      // double-byte identifiers; an invalid trail drops both bytes, the name goes on
      {"\x82\xA0\x82\xA2x y", "\x82\xA0\x82\xA2x|y|<0>"},
      {"a\x81\x20" "b c", "ab|c|<0>"},
      {"\x81\x0A" "b", "b|<0>"},
      {"a\x81", "a|<0>"},
      // bytes that lead nothing are tokens of their own
      {"\xB1\xF0\xA0(){};,@'", "\xB1|\xF0|\xA0|(|)|{|}|;|,|@|'|<0>"},
      {"a\rb", "a|\r|b|<0>"},
      // comments
      {"a// x */\nb", "a|b|<0>"},
      {"a//", "a|<0>"},
      {"/**/x /*/ */y /***/z", "x|y|z|<0>"},
      {"a /*/", "a|<2>"},
      {"a /* x", "a|<2>"},
      {"a */ b", "a|*|/|b|<0>"},
      // strings: backslash takes the next byte, double-byte pairs stay whole
      {R"("a\"b" "c\\" "")", "\"a\"b\"|\"c\\\"|\"\"|<0>"},
      {"\"\x95\x5C\" x", "\"\x95\x5C\"|x|<0>"},
      {"\"a\x81\"b\" c", "\"ab\"|c|<0>"},
      {"\"a\\\nb\" c", "\"a\nb\"|c|<0>"},
      {"\"abc\nd\"", "<1>"},
      {"\"abc", "<1>"},
      {"\"abc\\", "<1>"},
      {"\"a\x81", "<1>"},
      // directives run to the end of the line
      {"#define A \"x\" // y\nb #i\n", "#define A \"x\" // y|b|#i|<0>"},
      {"#", "#|<0>"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.tokens, Tokens(c.text)) << c.text;
}

// Counting starts at 1 inside Tokens, so "a\nb\n\nc" ends at 4. Three kinds of line feed go
// uncounted: one escaped in a string, one dropped as a trail byte, and the one after an open
// string, where the error comes first.
TEST(GetToken, LineCount) {
  struct Case {
    const char* text;
    int line;
  } cases[] = {
      {"a\nb\n\nc", 4},
      {"a // x\nb", 2},
      {"/* \n\n */", 3},
      {"#x\n#y\nz", 3},
      {"\"a\\\nb\"\nc", 2},        // an escaped line feed is not a line
      {"x\x81\nb\nc", 2},          // nor one dropped as a trail byte
      {"\"a\x81\nb\"\nc", 2},
      {"a\n\"open\nnext", 2},      // the line feed ending an open string
  };
  for (const Case& c : cases) {
    int line = 0;
    Tokens(c.text, &line);
    EXPECT_EQ(c.line, line) << c.text;
  }
}

TEST(GetToken, TextModeReadsCrLfAsLineFeed) {
  int line = 0;
  EXPECT_EQ("a|b|\r|c|\r|<0>", Tokens("a\r\nb\r\r\nc\r", &line));
  EXPECT_EQ(3, line);
}

// After "ab" the tokeniser reads the CR LF as one line feed and gives it back; offset steps back
// over both bytes and reports 2. After the lone CR at index 13, Get steps back over the CR it
// peeked, giving 14. The line feed given back after "e" is one byte, so the offset is 24, and at
// the end it equals the size, 25.
TEST(GetToken, OffsetAfterEachTokenInMemory) {
  const std::string text = "ab\r\n  cd+=\"x\"\r\r\n12/*c*/e\n";
  TScriptReader in(text);
  int line = 1;
  std::string out;
  try {
    for (;;) {
      const std::string t = GetToken(in, line);
      out += t + "@" + std::to_string(in.offset()) + " ";
    }
  } catch (TGetTokenError) {
  }
  EXPECT_EQ(out, "ab@2 cd@8 +=@10 \"x\"@13 \r@14 12@18 e@24 ");
  EXPECT_EQ(in.offset(), text.size());
}

// Prototypes emit nothing, typed functions need a body, only the first name of "int a, b;" counts,
// and a text that ends inside an action's head ("action a@(x") gives neither a declaration nor a
// message.
TEST(ScanScript, Declarations) {
  struct Case {
    const char* text;
    std::string result;
  } cases[] = {
      {"", "=> "},
      {"// only\n/* comments */\n\n", "=> "},
      {"function f(int a);\nint x;", "var 2/2 x|int x\n=> "},
      {"int f(int a);\nint x;", Err(gteSyntax, 1)},
      {"action a@(x)=b&&c{ int y; }", "action 1/1 a|a@(x)=b&&c\n=> "},
      {"action a@( int x , string y ) = f ( 1 , \"s\" ) {}", "action 1/1 a|a@(int x,string y)=f(1,\"s\")\n=> "},
      {"\naction a(x){}", Err(gteSyntax, 2)},
      {"action a@(x) y", Err(gteSyntax, 1)},
      {"action a@(x", "=> "},
      {"action a@(x)=b c", "=> "},
      {"int a, b;\nint c", "var 1/1 a|int a\nvar 2/2 c|int c\n=> "},
      {"double d = 1.5; string s=\"x\"; bool b", "var 1/1 d|double d\nvar 1/1 s|string s\nvar 1/1 b|bool b\n=> "},
      {"int\n", "=> "},
      {"function f(){ int x; { int y; } action q@(){} }\n{ int z; }",
       "function 1/1 f|function f()\nvar 2/2 z|int z\n=> "},
      {"function f(int a, (string b, (bool c)), void d) { }",
       "function 1/1 f|function f(int a,(string b,(bool c)),voidd)\n=> "},
      {"int g(int a){return (a);}\nbool b = true;", "function 1/1 g|int g(int a)\nvar 2/2 b|bool b\n=> "},
      {"void h() {}", "function 1/1 h|void h()\n=> "},
      {"void h() x", Err(gteSyntax, 1)},
      {"function f x", Err(gteSyntax, 1)},
      {"function f() x", Err(gteSyntax, 1)},
      {"action a@(x){ if (x}) { } }\nint v;", "action 1/1 a|a@(x)\nvar 2/2 v|int v\n=> "},
      {"function f(){ s = \"}\"; }\nint w;", "function 1/1 f|function f()\nvar 2/2 w|int w\n=> "},
      {"function f(){ (\"(\" ) }\nint w;", "function 1/1 f|function f()\nvar 2/2 w|int w\n=> "},
      {"function f(){ int x;", "function 1/1 f|function f()\n=> "},
      {"#define int x\nint a;", "var 2/2 a|int a\n=> "},
      {"int a\x81\x20" "b;", "var 1/1 ab|int ab\n=> "},
      {"int \x88\x9F\x88\xA0;", "var 1/1 \x88\x9F\x88\xA0|int \x88\x9F\x88\xA0\n=> "},
      // items found before an error stay
      {"int a;\nstring s = \"abc\nint b;", "var 1/1 a|int a\nvar 2/2 s|string s\n" + Err(gteUnclosedString, 2)},
      {"int a;\n/* x\ny", "var 1/1 a|int a\n" + Err(gteUnclosedComment, 3)},
      {"int a;\n/* x\ny\n", "var 1/1 a|int a\n" + Err(gteUnclosedComment, 4)},
      // line feeds that are not counted shift later lines up by one
      {"string s = \"a\\\nb\";\nint t;", "var 1/1 s|string s\nvar 2/3 t|int t\n=> "},
      {"string s = \"x\x81\ny\";\nint t;", "var 1/1 s|string s\nvar 2/3 t|int t\n=> "},
      {"int\r\nx;\r\nint y;", "var 1/1 x|int x\nvar 3/3 y|int y\n=> "},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, Scan(c.text)) << c.text;
}

// Groups and blocks are followed with depth counters, so 200000 unclosed "(" or "{" only reach the
// end of the text. The first case emits nothing, the others emit f, and none gives a message.
TEST(ScanScript, DeepNestingEndsWithoutError) {
  EXPECT_EQ("=> ", Scan("function f" + std::string(200000, '(')));
  EXPECT_EQ("function 1/1 f|function f()\n=> ", Scan("function f(){" + std::string(200000, '{')));
  EXPECT_EQ("function 1/1 f|function f()\n=> ",
            Scan("function f(){" + std::string(100000, '(') + std::string(100000, ')') + "}"));
}

// Compares message bytes exactly; the path and the line number come before each fixed text.
TEST(ScanScript, MessageTexts) {
  EXPECT_EQ("a.dde\x82\xAA\x8A" "J\x82\xAF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD", OpenFailedMessage("a.dde"));
  EXPECT_EQ("a.dde\x82\xCC 7\x8Ds\x96\xDA\x82\xC5\x95\xB6\x8E\x9A\x97\xF1\x82\xAA\x95\xC2\x82\xB6\x82\xE7\x82\xEA"
            "\x82\xC4\x82\xA2\x82\xC8\x82\xA2\x82\xE6\x82\xA4\x82\xC5\x82\xB7",
            ScanErrorMessage(gteUnclosedString, "a.dde", 7));
  EXPECT_EQ("a.dde\x82\xCC 12\x8Ds\x96\xDA\x82\xC5\x83R\x83\x81\x83\x93\x83g\x82\xAA\x95\xC2\x82\xB6\x82\xE7\x82\xEA"
            "\x82\xC4\x82\xA2\x82\xC8\x82\xA2\x82\xE6\x82\xA4\x82\xC5\x82\xB7",
            ScanErrorMessage(gteUnclosedComment, "a.dde", 12));
  EXPECT_EQ("a.dde\x82\xCC 1\x8Ds\x96\xDA\x82\xAA\x82\xA8\x82\xA9\x82\xB5\x82\xA2\x82\xE6\x82\xA4\x82\xC5\x82\xB7",
            ScanErrorMessage(gteSyntax, "a.dde", 1));
}

class ParseFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name holds the random seed and the test name so different tests and runs use
    // separate folders; TearDown removes it all.
    dir_ = std::filesystem::temp_directory_path() /
           ("sprigwell_scan_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const char* name, std::string_view bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(ParseFile, ReadsInTextModeAcrossBlocks) {
  // Long enough to cross the reader's block boundary with a CR LF pair split over it.
  std::string text;
  while (text.size() < 64 * 1024 - 1) text += "// padding line\r\n";
  // Each padding line is 17 bytes, so 3855 of them fill exactly 65535 bytes and the resize changes
  // nothing. The appended CR then sits at index 65535, with its LF at 65536.
  text.resize(64 * 1024 - 1);
  text += "\r\nint a;\r\naction b@(){}\r\n";
  const std::string path = Write("crlf.dde", text);
  int lines_before = 1;
  for (char c : text.substr(0, 64 * 1024 - 1)) lines_before += c == '\n';
  std::string got;
  EXPECT_EQ("", ParseScriptFile(path, [&](Declaration&& d) {
              got += d.name + ":" + std::to_string(d.line) + "/" + std::to_string(d.physical_line) + " ";
            }));
  const int a = lines_before + 1;
  EXPECT_EQ("a:" + std::to_string(a) + "/" + std::to_string(a) + " b:" + std::to_string(a + 1) + "/" +
                std::to_string(a + 1) + " ",
            got);
}

// A missing file and a folder both give the open-failure text before any declaration.
TEST_F(ParseFile, MissingFileAndFolderCannotBeOpened) {
  int items = 0;
  const auto count = [&](Declaration&&) { ++items; };
  const std::string missing = (dir_ / "none.dde").string();
  EXPECT_EQ(OpenFailedMessage(missing), ParseScriptFile(missing, count));
  EXPECT_EQ(OpenFailedMessage(dir_.string()), ParseScriptFile(dir_.string(), count));
  EXPECT_EQ(0, items);
  const std::string path = Write("err.dde", "int a;\nfunction f(x) y");
  EXPECT_EQ(ScanErrorMessage(gteSyntax, path, 2), ParseScriptFile(path, count));
  EXPECT_EQ(1, items);
}

}  // namespace
}  // namespace sprigwell
