// The compile step of one source: read it, scan it, queue what it includes.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "lexer.h"

namespace scribal {

struct QueuedSource {
  std::string path;                   // as queued (a command-line text or a resolved include)
  std::vector<std::string> includers; // names of the sources that led here, outermost first
};
using SourceQueue = std::deque<QueuedSource>;

// The name, a NUL, the normalized text and a NUL.
using CompiledUnit = std::string;

// Compiles the first queued source: removes it from the queue, appends the
// sources it includes, and returns its unit. Raises a TVask error on failure,
// TErrorIncludeCycle for a source that includes itself or one of its includers.
CompiledUnit CompileSource(SourceQueue& queue, const ScanOptions& options);

}  // namespace scribal
