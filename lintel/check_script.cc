/*
 * Checks a script in three passes. The comment pass reads the source, reports quote and comment
 * problems and writes the code without comments to the work file; the bracket pass and the brace
 * pass then read that work file. Each later pass runs only when the one before it ended clean, and
 * a clean run ends with the no-error row. CheckText runs the same passes on text in memory and
 * keeps the work text in a string, so it gives the same rows with no files and no box. The checker
 * is reset at the start of every pass, and name_ names the file in the rows.
 */
#include "check_script.h"

#include <cstdio>
#include <memory>

#include "file_closer.h"
#include "line_reader.h"
#include "output_target.h"
#include "lintel_texts.h"
#include "regular_file.h"
#include "same_file.h"

namespace lintel {
namespace {

using File = kit::UniqueFile;

// Every kept line gets a CRLF end, whatever end the source line had; a short write returns false.
bool WriteLine(std::FILE* out, const std::string& text) {
  return std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fwrite("\r\n", 1, 2, out) == 2;
}

}  // namespace

CheckResult ScriptCheck::CheckScript(const std::string& path) {
  view_.ClearList();
  name_ = FileNamePart(path);
  Pass pass = RunPass(Scan::kComment, path, kWorkFile);
  if (pass == Pass::kClean) pass = RunPass(Scan::kBracket, kWorkFile, {});
  if (pass == Pass::kClean) pass = RunPass(Scan::kBrace, kWorkFile, {});
  if (pass == Pass::kClean) view_.AppendRow(text::kNoError + name_ + ")");
  // The box follows every check, a failed one included.
  view_.ShowBox(text::kFinished);
  switch (pass) {
    case Pass::kClean:
      return CheckResult::kNoError;
    case Pass::kProblems:
      return CheckResult::kProblems;
    case Pass::kFailed:
      break;
  }
  return CheckResult::kFailed;
}

bool ScriptCheck::CommentPass(const std::string& source, const std::string& work) {
  name_ = FileNamePart(source);
  return RunPass(Scan::kComment, source, work) != Pass::kClean;
}

bool ScriptCheck::BracketPass(const std::string& work) { return RunPass(Scan::kBracket, work, {}) != Pass::kClean; }

bool ScriptCheck::BracePass(const std::string& work) { return RunPass(Scan::kBrace, work, {}) != Pass::kClean; }

void ScriptCheck::Fail(const std::string& name, const char* text) { view_.AppendRow(name + ": " + text); }

ScriptCheck::Pass ScriptCheck::RunPass(Scan scan, const std::string& input, const std::string& work) {
  const bool first = scan == Scan::kComment;
  // Rows about the input name the checked file in the first pass (by its path when
  // it has no file name, as after a trailing separator), the work file after.
  const std::string input_name = !first ? std::string(kWorkFile) : name_.empty() ? input : name_;

  // Checked before anything is opened, so the source is never truncated by writing it as its own
  // work file.
  if (first && SameFile(input, work)) {
    Fail(input_name, text::kSourceIsWorkFile);
    return Pass::kFailed;
  }
  // A device or pipe is no script: never read or waited on.
  File in(kit::IsRegularFile(input) ? std::fopen(input.c_str(), "rb") : nullptr);
  if (!in) {
    Fail(input_name, first ? text::kCannotOpen : text::kWorkCannotOpen);
    return Pass::kFailed;
  }
  // The work file is written beside its place and put there only when
  // complete, so a failed write leaves no cut-off work file for the later passes.
  kit::PendingOutput pending;
  File out;
  if (first) {
    kit::OutputTarget target;
    if (pending.Begin(work, &target)) out.reset(std::fopen(pending.temp().c_str(), "wb"));
    if (!out) {
      Fail(FileNamePart(work), text::kWorkCannotWrite);
      return Pass::kFailed;
    }
  }

  LineReader reader(in.get());
  const Pass pass =
      ScanLines(scan, reader, [&](const std::string& kept) { return !first || WriteLine(out.get(), kept); });
  if (pass == Pass::kFailed) {
    Fail(FileNamePart(work), text::kWorkCannotWrite);
    return Pass::kFailed;
  }
  // A read error found after the scan fails the pass, even if problem rows were already added.
  if (reader.failed()) {
    Fail(input_name, text::kCannotRead);
    return Pass::kFailed;
  }
  in.reset();
  // A write that fails only when the buffer is flushed shows up in fclose, and Finish then leaves
  // the previous work file in place.
  if (first && !pending.Finish(std::fclose(out.release()) == 0)) {
    Fail(FileNamePart(work), text::kWorkCannotWrite);
    return Pass::kFailed;
  }
  return Close(scan, pass == Pass::kProblems);
}

template <typename Keep>
ScriptCheck::Pass ScriptCheck::ScanLines(Scan scan, LineReader& reader, Keep&& keep) {
  // State from an earlier pass or check is dropped, so every pass starts from empty stacks.
  checker_.ResetCheckState();
  bool problems = false;
  std::string line;
  const std::string none;
  LineNo n = 0;
  while (reader.Next(line)) {
    ++n;
    int status = kOk;
    switch (scan) {
      case Scan::kComment:
        checker_.KeepCode(line, n, status);  // the line is now what is kept
        break;
      case Scan::kBracket:
        checker_.ScanBracketLine(line, n, status);
        break;
      case Scan::kBrace:
        checker_.ScanBraceLine(line, n, status);
        break;
    }
    if (status != kOk) {
      problems = true;
      view_.AppendLineRow(n, ProblemText(status, n, name_));
    }
    // The other passes hand on an empty string, so keep sees text only from the comment pass.
    if (!keep(scan == Scan::kComment ? line : none)) return Pass::kFailed;
  }
  return problems ? Pass::kProblems : Pass::kClean;
}

ScriptCheck::Pass ScriptCheck::Close(Scan scan, bool problems) {
  std::string closing;
  LineNo line = 0;
  const Slot* open = nullptr;
  switch (scan) {
    case Scan::kComment:
      if ((open = checker_.comments().LeftOpen())) closing = OpenCommentText(open->line, name_);
      break;
    case Scan::kBracket:
      if ((open = checker_.brackets().LeftOpen())) closing = OpenBracketText(open->line, open->kind, name_);
      break;
    case Scan::kBrace:
      if ((open = checker_.braces().LeftOpen())) closing = OpenBraceText(open->line, name_);
      break;
  }
  if (open) line = open->line;
  if (!closing.empty()) problems = true;
  if (!problems) return Pass::kClean;
  view_.AppendLineRow(line, closing);
  return Pass::kProblems;
}

CheckResult ScriptCheck::CheckText(const std::string& path, std::string_view text) {
  view_.ClearList();
  name_ = FileNamePart(path);
  std::string work;
  LineReader source(text);
  Pass pass = ScanLines(Scan::kComment, source, [&](const std::string& kept) {
    work += kept;
    work += "\r\n";
    return true;
  });
  // As in RunPass, the comment pass is closed before the bracket pass, so a comment left open
  // stops the later passes.
  pass = Close(Scan::kComment, pass == Pass::kProblems);
  for (Scan scan : {Scan::kBracket, Scan::kBrace}) {
    if (pass != Pass::kClean) break;
    LineReader lines(work);
    pass = Close(scan, ScanLines(scan, lines, [](const std::string&) { return true; }) == Pass::kProblems);
  }
  if (pass == Pass::kClean) {
    view_.AppendLineRow(0, text::kNoError + name_ + ")");
    return CheckResult::kNoError;
  }
  // No file is used here, so kFailed never comes back from this path.
  return CheckResult::kProblems;
}

}  // namespace lintel
