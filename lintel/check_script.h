// The whole check of one script file: three passes over the source and the work
// file, the result rows and the closing message box.
#pragma once

#include <string>
#include <string_view>

#include "checker.h"

namespace lintel {

class LineReader;

// What the check needs of its window.
class CheckView {
 public:
  virtual ~CheckView() = default;
  virtual void ClearList() = 0;
  virtual void AppendRow(const std::string& row) = 0;
  virtual void ShowBox(const std::string& text) = 0;  // OK button, no icon
  // A row with the line it speaks of (0 for rows of no line); the list shows
  // only the text.
  virtual void AppendLineRow(LineNo line, const std::string& row) { AppendRow(row); }
};

// The work file, in the current folder.
inline constexpr char kWorkFile[] = "temp001.log";

enum class CheckResult {
  kNoError,   // the no-error row was produced
  kProblems,  // a pass found problems
  kFailed,    // the source or the work file could not be used
};

class ScriptCheck {
 public:
  explicit ScriptCheck(CheckView& view) : view_(view) {}

  // Runs the whole check; the window ignores the result.
  CheckResult CheckScript(const std::string& path);
  // The three passes over a text held in memory, the work text kept in memory
  // too: the same rows, no work file, no box. `path` names the file in the rows.
  CheckResult CheckText(const std::string& path, std::string_view text);

  // Each returns true when the pass added rows. The later passes name the file
  // that the last comment pass read.
  bool CommentPass(const std::string& source, const std::string& work);
  bool BracketPass(const std::string& work);
  bool BracePass(const std::string& work);

  void ResetCheckState() { checker_.ResetCheckState(); }

 private:
  enum class Pass { kClean, kProblems, kFailed };
  enum class Scan { kComment, kBracket, kBrace };
  Pass RunPass(Scan scan, const std::string& input, const std::string& work);
  // Scans every line of `in`; `keep` takes pass 1's kept text (false when it
  // cannot be written, which ends the pass as failed).
  template <typename Keep>
  Pass ScanLines(Scan scan, LineReader& in, Keep&& keep);
  // The closing row of a pass that found problems.
  Pass Close(Scan scan, bool problems);
  void Fail(const std::string& name, const char* text);

  CheckView& view_;
  Checker checker_;
  std::string name_;  // display name of the checked file
};

}  // namespace lintel
