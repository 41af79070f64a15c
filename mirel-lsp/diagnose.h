// Problems of one script: characters the code page cannot hold, the checker's
// three passes, then (when the checker found nothing) the compiler's errors for
// the file as a compile root.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "lexer.h"
#include "text.h"

namespace mirel {

struct Problem {
  int line;
  int start;            // UTF-16 units
  int end;
  std::string source;   // "mirel-lsp", "lintel" or "scribal"
  int code;             // the compiler's message number, else 0
  std::string message;  // UTF-8
};

// The text of an open document at a native path, or null.
using OpenText = std::function<const Text*(const std::string& path)>;

std::vector<Problem> Diagnose(const std::string& path, const Text& text, const scribal::ScanOptions& options,
                              const OpenText& open);

}  // namespace mirel
