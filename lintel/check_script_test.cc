#include "check_script.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "failing_target.h"
#include "lintel_texts.h"

namespace lintel {
namespace {

namespace fs = std::filesystem;

class RecordingView : public CheckView {
 public:
  void ClearList() override { rows.clear(); }
  void AppendRow(const std::string& row) override { rows.push_back(row); }
  void ShowBox(const std::string& text) override { boxes.push_back(text); }
  void AppendLineRow(LineNo line, const std::string& row) override {
    lines.push_back(line);
    AppendRow(row);
  }
  std::vector<std::string> rows;
  std::vector<std::string> boxes;
  std::vector<LineNo> lines;
};

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

std::string NoError(const std::string& name) { return text::kNoError + name + ")"; }
std::string Mismatch(int n, const std::string& name = "a.dde") { return ProblemText(kNoOpener, n, name); }

// Each test runs in a folder of its own, which holds the work file.
class CheckScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    dir_ = fs::temp_directory_path() /
           ("lintel_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }

  // Checks a.dde holding the source; returns the rows.
  std::vector<std::string> Check(const std::string& source, CheckResult expected) {
    Write("a.dde", source);
    view_.boxes.clear();
    EXPECT_EQ(check_.CheckScript("a.dde"), expected);
    EXPECT_EQ(view_.boxes, std::vector<std::string>{text::kFinished});
    // The same check on the text in memory gives the same rows and no box.
    RecordingView memory;
    ScriptCheck in_memory(memory);
    EXPECT_EQ(in_memory.CheckText("dir/a.dde", source), expected);
    EXPECT_EQ(memory.rows, view_.rows);
    EXPECT_TRUE(memory.boxes.empty());
    return view_.rows;
  }
  std::string WorkFile() { return Read(kWorkFile); }

  fs::path old_, dir_;
  RecordingView view_;
  ScriptCheck check_{view_};
};

using Rows = std::vector<std::string>;

TEST(CheckText, EachRowCarriesItsLine) {
  struct Case {
    const char* source;
    std::vector<LineNo> lines;
  };
  const Case cases[] = {
      {"a\r\n\"b\r\nc", {2, 0}},                 // open quote, then the empty closing row
      {"/* x\r\n\r\n", {1}},                        // the comment left open, at its opener
      {"(\r\n[\r\n)\r\n)", {3, 4, 2}},               // two mismatches, then the innermost bracket left open
      {"{\r\n{\r\n}", {1}},
      {"ok();", {0}},                                // the no-error row
  };
  for (const Case& c : cases) {
    RecordingView view;
    ScriptCheck check(view);
    check.CheckText("a.dde", c.source);
    EXPECT_EQ(view.lines, c.lines) << c.source;
    EXPECT_EQ(view.rows.size(), c.lines.size()) << c.source;
  }
}

TEST_F(CheckScriptTest, EmptyFile) {
  EXPECT_EQ(Check("", CheckResult::kNoError), Rows{NoError("a.dde")});
  EXPECT_EQ(WorkFile(), "");
}

TEST_F(CheckScriptTest, WorkFileHoldsEveryLineWithoutComments) {
  const std::string source =
      "a = 1; // one\r\n"
      "/* two\r\n"
      "   lines */ b = \"//x\";\r"
      "c(\"/*\") /* \" */\n"
      "d";
  EXPECT_EQ(Check(source, CheckResult::kNoError), Rows{NoError("a.dde")});
  EXPECT_EQ(WorkFile(), "a = 1; \r\n\r\n b = \"//x\";\r\nc(\"/*\") \nd\r\n");
}

TEST_F(CheckScriptTest, NestedCommentLeftOpen) {
  EXPECT_EQ(Check("/* a /* b */\r\n", CheckResult::kProblems), Rows{OpenCommentText(1, "a.dde")});
  EXPECT_EQ(WorkFile(), "\r\n");
}

TEST_F(CheckScriptTest, CommentEndBeforeStartSkipsLaterPasses) {
  // The unclosed "(" would be a bracket problem: that pass does not run.
  EXPECT_EQ(Check("(\r\nb\r\nx */ y\r\nz\r\n", CheckResult::kProblems),
            (Rows{ProblemText(kEndBeforeStart, 3, "a.dde"), ""}));
  EXPECT_EQ(WorkFile(), "(\r\nb\r\n\r\nz\r\n");
}

TEST_F(CheckScriptTest, QuoteLeftOpenOnALine) {
  EXPECT_EQ(Check("a \"b\r\n\" c\"\r\n", CheckResult::kProblems), (Rows{ProblemText(kOpenQuote, 1, "a.dde"), ""}));
}

TEST_F(CheckScriptTest, EscapedQuotes) {
  // One backslash: the string goes on past the quote and holds the ")".
  EXPECT_EQ(Check("s = \"a\\\" ) \";\r\n", CheckResult::kNoError), Rows{NoError("a.dde")});
  // Two and three backslashes: the string ends there; the last quote stays open.
  for (const std::string bs : {"\\\\", "\\\\\\"}) {
    EXPECT_EQ(Check("s = \"a" + bs + "\" ) \";\r\n", CheckResult::kProblems),
              (Rows{ProblemText(kOpenQuote, 1, "a.dde"), ""}))
        << bs;
  }
}

TEST_F(CheckScriptTest, TrailBytesAreNoQuoteEscapeOrBracket) {
  // "表" ends in the byte of "\", "ー" and "‐" in those of "[" and "]",
  // "＋" and "±" in those of "{" and "}".
  const std::string source =
      "s = \"\x95\x5c\"; t = \"\x83\x5c\";\r\n"
      "x = \x81\x5b 1 \x81\x7b\r\n"
      "y = \x81\x5d \x81\x7d\r\n"
      "f(\"\x95\x5c\");\r\n";
  EXPECT_EQ(Check(source, CheckResult::kNoError), Rows{NoError("a.dde")});
  EXPECT_EQ(WorkFile(), source);
}

TEST_F(CheckScriptTest, LoneCrEndsALineLoneLfDoesNot) {
  EXPECT_EQ(Check("x\r)\r", CheckResult::kProblems), (Rows{Mismatch(2), ""}));
  EXPECT_EQ(WorkFile(), "x\r\n)\r\n");
  EXPECT_EQ(Check("a\nb\n)\n", CheckResult::kProblems), (Rows{Mismatch(1), ""}));
  EXPECT_EQ(WorkFile(), "a\nb\n)\n\r\n");
}

TEST_F(CheckScriptTest, BracketProblems) {
  const struct {
    std::string source;
    Rows rows;
  } cases[] = {
      {"x\r\n(]\r\n)\r\n", {ProblemText(kSquareClosesRound, 2, "a.dde"), ""}},
      {"[)\r\n]\r\n", {ProblemText(kRoundClosesSquare, 1, "a.dde"), ""}},
      {")\r\n)\r\n", {Mismatch(1), Mismatch(2), ""}},
      {"(\r\n{\r\n)\r\n", {ProblemText(kBraceInBracket, 2, "a.dde"), ""}},
      {"(\r\n[ /* ] */\r\n", {OpenBracketText(2, kSquare, "a.dde")}},
      // Rows of a line come with the end-of-file row of that pass.
      {"(\r\n]\r\n", {ProblemText(kSquareClosesRound, 2, "a.dde"), OpenBracketText(1, kRound, "a.dde")}},
  };
  for (const auto& c : cases) EXPECT_EQ(Check(c.source, CheckResult::kProblems), c.rows) << c.source;
}

TEST_F(CheckScriptTest, BraceProblems) {
  EXPECT_EQ(Check("{\r\n(\r\n)\r\n}\r\n", CheckResult::kNoError), Rows{NoError("a.dde")});
  EXPECT_EQ(Check("a {\r\n{ }\r\n", CheckResult::kProblems), Rows{OpenBraceText(1, "a.dde")});
  EXPECT_EQ(Check("}\r\n{\r\n", CheckResult::kProblems), (Rows{Mismatch(1), OpenBraceText(2, "a.dde")}));
}

TEST_F(CheckScriptTest, HundredNestedOpenersAndOverflow) {
  const std::string open100(100, '('), close100(100, ')');
  EXPECT_EQ(Check(open100 + "\r\n" + close100 + "\r\n", CheckResult::kNoError), Rows{NoError("a.dde")});
  // After the overflow the top slot is free: a closer finds nothing open there.
  EXPECT_EQ(Check(open100 + "(\r\n" + close100 + "\r\n", CheckResult::kProblems),
            (Rows{ProblemText(kOverflow, 1, "a.dde"), Mismatch(2), OpenBracketText(1, kRound, "a.dde")}));
  EXPECT_EQ(Check(open100 + "(\r\n", CheckResult::kProblems),
            (Rows{ProblemText(kOverflow, 1, "a.dde"), OpenBracketText(1, kRound, "a.dde")}));
  // After the overflow slot 100 takes one more opener; the next overflows again.
  EXPECT_EQ(Check(open100 + "(\r\n[[\r\n", CheckResult::kProblems),
            (Rows{ProblemText(kOverflow, 1, "a.dde"), ProblemText(kOverflow, 2, "a.dde"),
                  OpenBracketText(2, kSquare, "a.dde")}));
  EXPECT_EQ(Check(open100 + "(\r\n(\r\n" + close100 + ")\r\n", CheckResult::kProblems),
            (Rows{ProblemText(kOverflow, 1, "a.dde"), ""}));
  // A new check starts from empty stacks, slot 100 included.
  EXPECT_EQ(Check(open100 + "(\r\n", CheckResult::kProblems),
            (Rows{ProblemText(kOverflow, 1, "a.dde"), OpenBracketText(1, kRound, "a.dde")}));

  std::string comments, braces;
  for (int i = 0; i < 101; ++i) comments += "/*", braces += "{";
  EXPECT_EQ(Check(comments + "\r\n", CheckResult::kProblems),
            (Rows{ProblemText(kOverflow, 1, "a.dde"), OpenCommentText(1, "a.dde")}));
  EXPECT_EQ(Check(braces + "\r\n", CheckResult::kProblems),
            (Rows{ProblemText(kOverflow, 1, "a.dde"), OpenBraceText(1, "a.dde")}));
}

TEST_F(CheckScriptTest, DisplayNameIsTheFileName) {
  fs::create_directories("sub");
  Write("sub/b.aya", ")\r\n");
  EXPECT_EQ(check_.CheckScript((fs::path("sub") / "b.aya").string()), CheckResult::kProblems);
  EXPECT_EQ(view_.rows, (Rows{Mismatch(1, "b.aya"), ""}));
}

TEST_F(CheckScriptTest, FilesThatCannotBeUsed) {
  // A missing source.
  EXPECT_EQ(check_.CheckScript("missing.dde"), CheckResult::kFailed);
  EXPECT_EQ(view_.rows, Rows{std::string("missing.dde: ") + text::kCannotOpen});
  // A path without a file name is named whole.
  EXPECT_EQ(check_.CheckScript("nothere/"), CheckResult::kFailed);
  EXPECT_EQ(view_.rows, Rows{std::string("nothere/: ") + text::kCannotOpen});
  // The work file itself as the source: it is not overwritten.
  Write(kWorkFile, "keep me\r\n");
  EXPECT_EQ(check_.CheckScript(kWorkFile), CheckResult::kFailed);
  EXPECT_EQ(view_.rows, Rows{std::string(kWorkFile) + ": " + text::kSourceIsWorkFile});
  EXPECT_EQ(Read(kWorkFile), "keep me\r\n");
  fs::remove(kWorkFile);
  // A work file that cannot be written (a folder of that name).
  fs::create_directory(kWorkFile);
  Write("a.dde", "x\r\n");
  EXPECT_EQ(check_.CheckScript("a.dde"), CheckResult::kFailed);
  EXPECT_EQ(view_.rows, Rows{std::string(kWorkFile) + ": " + text::kWorkCannotWrite});
  fs::remove(kWorkFile);
  // A folder as the source: it opens on some systems and cannot be read there.
  fs::create_directory("dir.dde");
  view_.boxes.clear();
  EXPECT_EQ(check_.CheckScript("dir.dde"), CheckResult::kFailed);
  ASSERT_EQ(view_.rows.size(), 1u);
  EXPECT_TRUE(view_.rows[0] == std::string("dir.dde: ") + text::kCannotOpen ||
              view_.rows[0] == std::string("dir.dde: ") + text::kCannotRead)
      << view_.rows[0];
  EXPECT_EQ(view_.boxes, std::vector<std::string>{text::kFinished});
}

// A work file that cannot be written ends the check with its row, never with
// the no-error row of a cut-off work file; the previous work file stays whole.
TEST_F(CheckScriptTest, WorkFileThatCannotBeWritten) {
  using kit::testing::WriteFailure;
  std::string source;
  for (int i = 0; i < 2000; ++i) source += "f(x); /* comment */ g(\"(\");\r\n";
  Write("a.dde", source);
  const std::string script = (dir_ / "a.dde").string();
  const Rows failed{std::string(kWorkFile) + ": " + text::kWorkCannotWrite};
  for (WriteFailure failure : kit::testing::PlatformWriteFailures()) {
    SCOPED_TRACE(kit::testing::WriteFailureName(failure));
    kit::testing::FailingTarget target(failure, kWorkFile, "previous\r\n");
    if (!target.Made()) continue;
    view_.boxes.clear();
    if (failure == WriteFailure::kMissingFolder) {
      // The current folder cannot be missing: the pass is given the path.
      view_.ClearList();
      EXPECT_TRUE(check_.CommentPass(script, target.path()));
      EXPECT_EQ(view_.rows, failed);
    } else {
      fs::current_path(target.folder());
      EXPECT_EQ(check_.CheckScript(script), CheckResult::kFailed);
      fs::current_path(dir_);
      EXPECT_EQ(view_.rows, failed);
      EXPECT_EQ(view_.boxes, std::vector<std::string>{text::kFinished});
    }
    EXPECT_EQ(target.Listing(),
              failure == WriteFailure::kMissingFolder ? "" : std::string(kWorkFile) + "=previous\r\n\n");
  }
}

TEST_F(CheckScriptTest, ListIsClearedByEachCheck) {
  Check(")\r\n", CheckResult::kProblems);
  EXPECT_EQ(Check("()\r\n", CheckResult::kNoError), Rows{NoError("a.dde")});
}

}  // namespace
}  // namespace lintel
