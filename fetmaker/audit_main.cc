// fetmaker-audit FOLDER: compares FOLDER with its index_v2.fet, one line per
// difference; exit code 0 when they match.
#include <cstdio>
#include <string>

#include "args.h"
#include "audit.h"
#include "command_line.h"
#include "console.h"
#include "fetmaker_audit_texts.h"
#include "folder.h"

namespace {

namespace text = fetmaker::audit_text;

// The first snprintf only measures; the second writes into the string's buffer, whose extra byte
// takes the terminating zero. A negative count gives an empty string.
template <typename... Args>
std::string Format(const char* format, Args... args) {
  const int n = std::snprintf(nullptr, 0, format, args...);
  std::string out(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
  if (n > 0) std::snprintf(out.data(), out.size() + 1, format, args...);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  // The first non-empty argument is the folder; all later ones are ignored.
  for (const std::string& arg : kit::ProgramArguments(argc, argv)) {
    if (!arg.empty()) {
      folder = arg;
      break;
    }
  }
  if (folder.empty()) {
    kit::Err(text::kUsage);
    return 1;
  }
  const fetmaker::AuditSummary summary = fetmaker::Audit(folder, [](const fetmaker::Finding& f) {
    // JoinPath with an empty name appends a separator, so folders are shown with one at the end.
    const std::string path = f.folder ? fetmaker::JoinPath(f.path, "") : f.path;
    const char* listed = f.listed.empty() ? text::kNone : f.listed.c_str();
    switch (f.kind) {
      case fetmaker::Finding::kChanged:
        kit::Out(Format(text::kChanged, path.c_str(), listed, f.actual.empty() ? text::kNone : f.actual.c_str()));
        break;
      case fetmaker::Finding::kMissing:
        kit::Out(Format(text::kMissing, path.c_str()));
        break;
      case fetmaker::Finding::kUnlisted:
        kit::Out(Format(text::kUnlisted, path.c_str()));
        break;
      case fetmaker::Finding::kUnreadable:
        kit::Out(Format(text::kUnreadable, path.c_str(), listed));
        break;
    }
  });
  switch (summary.result) {
    case fetmaker::AuditResult::kMatches:
      kit::Out(Format(text::kMatches, folder.c_str()));
      return 0;
    case fetmaker::AuditResult::kDiffers:
      // The differences were already printed by the callback; only the exit code is left to give.
      return 1;
    case fetmaker::AuditResult::kNoIndex:
      kit::Err(Format(text::kNoIndex, summary.index_path.c_str()));
      return 1;
    case fetmaker::AuditResult::kBadIndex:
      kit::Err(Format(text::kBadIndex, summary.index_path.c_str(), summary.bad_line));
      return 1;
  }
  // Reached only for a result outside the four enumerators.
  return 1;
}
