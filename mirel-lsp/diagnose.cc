/*
 * Builds the problem list for one script in three stages: characters the code page cannot hold,
 * the lintel checker, and, only when the checker finds nothing and the path is a source file, a
 * scribal compile that reads open documents before the disk. Checker and compiler messages arrive
 * in CP932, are converted to UTF-8 and cover a whole line.
 */
#include "diagnose.h"

#include <algorithm>

#include "check_script.h"
#include "compile.h"
#include "errors.h"
#include "mirel_texts.h"
#include "path.h"
#include "workspace.h"

namespace mirel {
namespace {

// Keeps the checker's rows with their lines.
class Rows : public lintel::CheckView {
 public:
  void ClearList() override { rows.clear(); }
  void AppendRow(const std::string& row) override { AppendLineRow(0, row); }
  void ShowBox(const std::string&) override {}
  void AppendLineRow(lintel::LineNo line, const std::string& row) override { rows.emplace_back(line, row); }
  std::vector<std::pair<lintel::LineNo, std::string>> rows;
};

Problem WholeLine(const Text& text, long long line, std::string source, int code, const std::string& cp932) {
  std::string message = ToUtf8(cp932);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  const int l = static_cast<int>(std::clamp<long long>(line - 1, 0, text.line_count() - 1));
  return {l, 0, text.Length16(l), std::move(source), code, std::move(message)};
}

// Each known error type gets a fixed number, file errors carry their own value, and anything else
// gives 0, which the server leaves out of the diagnostic.
int MessageNumber(const TVask::TError& e) {
  if (dynamic_cast<const TVask::TErrorUnknownPreProcess*>(&e)) return 401;
  if (dynamic_cast<const TVask::TErrorMissingDoubleQuote*>(&e)) return 402;
  if (dynamic_cast<const TVask::TErrorUnterminateComment*>(&e)) return 403;
  if (dynamic_cast<const TVask::TErrorUnterminateString*>(&e)) return 404;
  if (dynamic_cast<const TVask::TErrorUnknownWord*>(&e)) return 405;
  if (dynamic_cast<const TVask::TErrorNeedIdentify*>(&e)) return 406;
  if (dynamic_cast<const TVask::TErrorIncludeCycle*>(&e)) return 407;
  if (dynamic_cast<const TVask::TFileError*>(&e)) return static_cast<int>(e.Value());
  return 0;
}

}  // namespace

std::vector<Problem> Diagnose(const std::string& path, const Text& text, const scribal::ScanOptions& options,
                              const OpenText& open) {
  std::vector<Problem> out;
  for (const Unrepresentable& u : text.unrepresentable()) {
    out.push_back({u.line, u.column, u.column + u.length, "mirel-lsp", 0, ToUtf8(texts::kUnrepresentable)});
  }

  Rows rows;
  lintel::ScriptCheck check(rows);
  // A checker error ends the diagnosis here; only rows tied to a line become problems, so the
  // compile never runs on a file the checker rejects.
  if (check.CheckText(path, text.bytes()) != lintel::CheckResult::kNoError) {
    for (const auto& [line, row] : rows.rows) {
      if (line > 0 && !row.empty()) out.push_back(WholeLine(text, line, "lintel", 0, row));
    }
    return out;
  }
  if (!Workspace::IsSource(path)) return out;

  // The compile of the file and of everything it includes, open texts first.
  const scribal::SourceReader read = [&](const std::string& queued) -> scribal::SourceText {
    // An open document is tried under the queued name and with .dde appended before the file is
    // read from disk.
    for (const std::string& name : {queued, queued + ".dde"}) {
      if (const Text* t = open(name)) return {name, t->bytes(), {}};
    }
    return scribal::ReadSourceFile(queued);
  };
  scribal::SourceQueue queue{{path, {}}};
  while (!queue.empty()) {
    // Copied before the compile so the catch still knows which directive led to the failing file.
    const std::vector<scribal::Includer> includers = queue.front().includers();
    try {
      scribal::CompileSource(queue, options, read);
    } catch (const TVask::TError& e) {
      // An error in an included file shows at the directive that led there.
      long long line = 1;
      if (!includers.empty()) line = includers.front().line;
      else if (const auto* phrasing = dynamic_cast<const TVask::TErrorPhrasing*>(&e)) line = phrasing->Line();
      out.push_back(WholeLine(text, line, "scribal", MessageNumber(e), e.Text()));
      // Only the first compile error is reported.
      break;
    }
  }
  return out;
}

}  // namespace mirel
