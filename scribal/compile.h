// The compile step of one source: read it, scan it, queue what it includes.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "lexer.h"

namespace scribal {

struct QueuedSource {
  std::string path;                   // as queued (a command-line text or a resolved include)
  std::vector<std::string> includers; // names of the sources that led here, outermost first
  std::vector<int> include_lines;     // line of the directive in each of them
};
using SourceQueue = std::deque<QueuedSource>;

// The name, a NUL, the normalized text and a NUL.
using CompiledUnit = std::string;

// A source's text and the name under which it opened.
struct SourceText {
  std::string name;
  std::string text;
};
// Gives the text of a queued path; raises TFileErrorNumber when it cannot.
using SourceReader = std::function<SourceText(const std::string& queued_path)>;

// The file of a queued path, or of the path with ".dde" (302 when neither
// opens, 303 when the read fails).
SourceText ReadSourceFile(const std::string& queued_path);

// Compiles the first queued source: removes it from the queue, appends the
// sources it includes, and returns its unit. Raises a TVask error on failure,
// TErrorIncludeCycle for a source that includes itself or one of its includers.
CompiledUnit CompileSource(SourceQueue& queue, const ScanOptions& options);
// The same with the source texts given by `read` (an editor's unsaved text).
CompiledUnit CompileSource(SourceQueue& queue, const ScanOptions& options, const SourceReader& read);

}  // namespace scribal
