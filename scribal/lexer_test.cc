/*
 * Tests the lexer through ScanSource. A table of short sources is checked for exact normalized
 * text, or for the error kind and line. A spill test shows that the pieces plus the rest equal one
 * whole scan. Other tests check the order and lines of reported includes and the exact text of
 * some error messages. Scan catches TErrorPhrasing and maps each concrete error class to a message
 * number, so cases compare plain integers.
 */
#include "lexer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "errors.h"

namespace scribal {
namespace {

struct Result {
  std::string text;        // normalized text, or the error's message number
  std::vector<std::string> includes;
  int error = 0;           // message number
  int line = 0;
  std::string detail;      // message text of the error
};

// Scans with no spill and records each include as path@line. After a throw, r.text holds whatever
// was emitted so far, which is why failing cases check only the error and the line.
Result Scan(std::string_view source, ScanOptions options = {}) {
  Result r;
  try {
    ScanSource("a.dde", source, options, &r.text,
               [&](std::string_view path, int line) { r.includes.push_back(std::string(path) + "@" + std::to_string(line)); });
  } catch (const TVask::TErrorPhrasing& e) {
    r.line = e.Line();
    r.detail = e.Text();
    // Each check uses dynamic_cast on the caught base, so only the matching class sets error. An
    // unlisted class leaves 0 and fails its case.
    if (dynamic_cast<const TVask::TErrorUnknownPreProcess*>(&e)) r.error = 401;
    if (dynamic_cast<const TVask::TErrorMissingDoubleQuote*>(&e)) r.error = 402;
    if (dynamic_cast<const TVask::TErrorUnterminateComment*>(&e)) r.error = 403;
    if (dynamic_cast<const TVask::TErrorUnterminateString*>(&e)) r.error = 404;
    if (dynamic_cast<const TVask::TErrorUnknownWord*>(&e)) r.error = 405;
    if (dynamic_cast<const TVask::TErrorNeedIdentify*>(&e)) r.error = 406;
  }
  return r;
}

struct Case {
  const char* what;
  std::string source;
  std::string expected;  // normalized text when no error
  // Zero expects success; any other value is the message number, and line is the line the error
  // must report.
  int error = 0;
  int line = 0;
  bool permit_cr = false;
  bool multibyte = false;
};

// CP932 bytes: "あ" 82 A0, "表" 95 5C, "日本" 93 FA 96 7B.
const std::string kA = "\x82\xA0";
const std::string kHyo = "\x95\x5C";
const std::string kNihon = "\x93\xFA\x96\x7B";

TEST(Lexer, NormalizesAndRejectsByteForByte) {
  const std::vector<Case> cases = {
      {"comment leaves nothing", "a/**/b", "ab"},
      {"block comment keeps its line feeds", "x/*1\n2\n3*/y\n", "x\n\ny\n"},
      {"slash star slash is a whole comment", "/*/ x", " x"},
      {"line comment takes its CR, not its line feed", "a // c\r\nb", "a \nb"},
      {"include without blank gets one", "#include\"b.dde\"\r\n", "#include \"b.dde\"\r\n"},
      {"import with blanks", "#import \t  \"sub\\b.dde\" tail\n", "#import \"sub\\b.dde\" tail\n"},
      {"directive anywhere on a line", "x #include \"c\"", "x #include \"c\""},
      {"Include with capital is unknown", "\n#Include \"b\"", "", 401, 2},
      {"number sign and blank is an empty word", "# include \"b\"", "", 401, 1},
      {"include without quote", "#include b.dde", "", 402, 1},
      {"include path cut by line feed", "#include \"b.dde\n\"", "", 402, 1},
      {"include at end of text", "#include ", "", 402, 1},
      {"define blanks collapse, comment and CR LF stay", "#define   X   1 + 2   // c\r\nz",
       "#define X 1 + 2   // c\r\nz"},
      {"define name with digit", "#define 1X 2\r\n", "", 406, 1},
      {"define with no name at end", "#define", "", 406, 1},
      {"define macro gets a blank before its group", "#define F(a) a\r\n", "#define F (a) a\r\n"},
      {"define without CR swallows lines", "#define A 1\nint x;\n\"open\r\nB", "#define A 1\nint x;\n\"open\r\nB"},
      {"define of Japanese name without -M", "#define " + kA + " 1\r\n", "", 406, 1},
      {"define of Japanese name with -M", "#define " + kA + " 1\r\n", "#define " + kA + " 1\r\n", 0, 0, false, true},
      {"escaped quote stays", "\"a\\\"b\" c", "\"a\\\"b\" c"},
      {"every escape stays as typed", "\"\\n\\t\\q\"", "\"\\n\\t\\q\""},
      {"string open at line end", "\n\"abc\r\ndef\"", "", 404, 2},
      {"string open at end of text", "\"abc", "", 404, 1},
      {"backslash before line feed in string", "\"a\\\n\"", "", 404, 1},
      {"0x5C trail byte does not escape", "\"" + kHyo + "\"x", "\"" + kHyo + "\"x"},
      {"lead byte before quote", "\"\x82\"", "\"\x82\""},
      {"continuation mode joins lines", "\"ab\r\n    cd\"", "\"ab\r\"+\n\"cd\"", 0, 0, true},
      {"continuation mode escapes a backslash at line end", "\"a\\\n b\"", "\"a\\\\\"+\n\"b\"", 0, 0, true},
      {"continuation mode counts lines", "\"a\n\n", "", 404, 3, true},
      {"continuation lead takes line feed as trail", "\"\x82\n\"", "\"\x82\n\"", 0, 0, true},
      {"backslash outside string", "a \\ b", "", 405, 1},
      {"Japanese name without -M", "\n\n" + kNihon + " = 1", "", 405, 3},
      {"Japanese name with -M", kNihon + "_x = 1", kNihon + "_x = 1", 0, 0, false, true},
      {"name followed by Japanese stops before it", "abc" + kNihon, "", 405, 1},
      {"bad trail byte in -M name", "a\x82\x20", "", 405, 1, false, true},
      {"end mark ends the text", "ab\x1A\\ \"", "ab"},
      {"end mark inside a string is text", "\"a\x1A\"", "\"a\x1A\""},
      {"unterminated comment", "a\n/* x\n\ny", "", 403, 4},
      {"bytes above 0x7F that are not lead bytes pass", "\xA0\xDF\xF0 12.5e3", "\xA0\xDF\xF0 12.5e3"},
      {"empty text", "", ""},
  };
  for (const Case& c : cases) {
    ScanOptions options;
    options.permit_cr_in_string = c.permit_cr;
    options.multibyte_identifiers = c.multibyte;
    const Result r = Scan(c.source, options);
    EXPECT_EQ(c.error, r.error) << c.what << ": " << r.detail;
    // Text is compared only when no error is expected, and the line only when one is.
    if (c.error == 0) EXPECT_EQ(c.expected, r.text) << c.what;
    else EXPECT_EQ(c.line, r.line) << c.what;
  }
}

// Long texts handed on in pieces: the pieces and the rest make the same text as
// one whole scan, and no piece goes far past the piece length.
TEST(Lexer, LongTextsInPiecesMakeTheSameText) {
  // Three full pieces plus 17 bytes, so every source must spill at least three times and leave a
  // short rest.
  const std::size_t big = 3 * kTextPiece + 17;
  struct Long {
    const char* what;
    std::string source;
    bool permit_cr = false;
  };
  const std::vector<Long> cases = {
      {"one long literal", "x = \"" + std::string(big, 'a') + "\";\r\n"},
      {"literal over many lines", "\"" + std::string(big, '\n') + "\"", true},
      {"long block comment keeps its line feeds", "/*" + std::string(big, '\n') + "*/z"},
      {"long name", std::string(big, 'n') + " = 1;"},
      {"long define", "#define X " + std::string(big, '1') + "\r\n"},
      {"many short lines", [&] {
         // Repeats one short line containing a literal and a comment until the text passes big, so
         // spills fall between ordinary tokens.
         std::string t;
         while (t.size() < big) t += "int v = \"t\"; // c\r\n";
         return t;
       }()},
  };
  for (const Long& c : cases) {
    ScanOptions options;
    options.permit_cr_in_string = c.permit_cr;
    std::string whole;
    ScanSource("a.dde", c.source, options, &whole, [](std::string_view, int) {});
    std::string joined, rest;
    std::size_t longest = 0;
    ScanSource("a.dde", c.source, options, &rest, [](std::string_view, int) {},
               [&](const std::string& piece) {
                 longest = std::max(longest, piece.size());
                 joined += piece;
               });
    // The spilled pieces in order, followed by what is left in rest, must equal the unspilled
    // output.
    EXPECT_TRUE(joined + rest == whole) << c.what;
    EXPECT_GT(whole.size(), kTextPiece) << c.what;
    // A piece may exceed kTextPiece only by the few bytes a single step appends before Due runs
    // again.
    EXPECT_LE(longest, kTextPiece + 64) << c.what;
    // Due clears the output whenever it reaches kTextPiece, so what remains at the end stays below
    // that length.
    EXPECT_LT(rest.size(), kTextPiece) << c.what;
  }
}

TEST(Lexer, ReportsIncludesInOrderWithTheirLines) {
  const Result r = Scan("#include \"a.dde\"\r\n/*\n*/ #import \"sub\\b\" #include \"a.dde\"");
  EXPECT_EQ(0, r.error) << r.detail;
  EXPECT_EQ((std::vector<std::string>{"a.dde@1", "sub\\b@3", "a.dde@3"}), r.includes);
}

TEST(Lexer, ErrorTextsCarryFileLineAndWord) {
  // 403: the line where the text ended and the line where the comment began.
  Result r = Scan("\n\n/*\n\n\n\n\n\n");
  // The whole message is compared byte for byte, so any change to its wording or its "file:line "
  // prefix breaks this check.
  EXPECT_EQ("a.dde:9 \x81w\x82\xA0\x82\xCC\x82\xCB\x81x\x81@\x81w" "3\x8Ds\x96\xDA\x82\xC5\x8En\x82\xDC\x82\xC1\x82\xBD"
            "\x83R\x83\x81\x83\x93\x83g\x82\xAA\x8FI\x97\xB9\x82\xB5\x82\xC4\x82\xC8\x82\xA2\x82\xCC\x81x\n",
            r.detail);
  // 405 shows the double-byte character; 406 has no line feed.
  r = Scan(kNihon);
  // Only the fragment around the offending character is searched for, so the surrounding wording
  // may change.
  EXPECT_NE(std::string::npos, r.detail.find("\x81w " + kNihon.substr(0, 2) + "\x82\xC8\x82\xF1\x82\xC4")) << r.detail;
  // A digit where the define name should be raises TErrorNeedIdentify, whose message is plain
  // ASCII.
  r = Scan("#define 9");
  EXPECT_EQ("a.dde:1 need identify", r.detail);
}

}  // namespace
}  // namespace scribal
