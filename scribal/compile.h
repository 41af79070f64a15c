// The compile step of one source: read it, scan it, queue what it includes.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "file.h"
#include "lexer.h"

namespace scribal {

// A source on the way to a queued one, and the line of its #include.
struct Includer {
  std::string name;
  std::string normal;  // the name in the form names are compared in
  FileId id;
  int line = 0;
};

struct QueuedSource {
  std::string path;                // as queued (a command-line text or a resolved include)
  std::vector<Includer> includers; // the sources that led here, outermost first
};
using SourceQueue = std::deque<QueuedSource>;

// The name, a NUL, the normalized text and a NUL.
using CompiledUnit = std::string;

// A source's text, the name under which it opened and, for a file, which file
// it is (unknown for a text not read from disk).
struct SourceText {
  std::string name;
  std::string text;
  FileId id;
};
// Gives the text of a queued path; raises TFileErrorNumber when it cannot.
using SourceReader = std::function<SourceText(const std::string& queued_path)>;

// The file of a queued path, or of the path with ".dde" (302 when neither
// opens or is no ordinary file, 303 when the read fails).
SourceText ReadSourceFile(const std::string& queued_path);

// Include chains deeper than this are refused as a cycle.
constexpr std::size_t kMaxIncludeDepth = 10000;

// Files a source must not be: the package's target and its temporary file.
struct OutputGuard {
  std::string path;
  FileId ids[2];
};

// Compiles the first queued source: removes it from the queue, appends the
// sources it includes, and returns its unit. Raises a TVask error on failure,
// TErrorIncludeCycle for a source that is one of the files that included it,
// whatever its name, and message 300 for the guarded output.
CompiledUnit CompileSource(SourceQueue& queue, const ScanOptions& options, const OutputGuard& guard = {});
// The same with the source texts given by `read` (an editor's unsaved text).
CompiledUnit CompileSource(SourceQueue& queue, const ScanOptions& options, const SourceReader& read,
                           const OutputGuard& guard = {});

}  // namespace scribal
