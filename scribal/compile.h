// The compile step of one source: read it, scan it, queue what it includes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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

// A compiled source that queued includes, shared by everything queued below it,
// so a queued source costs the same however deep it lies.
struct SourceNode {
  SourceNode(std::string name, FileId id, std::shared_ptr<SourceNode> outer, int outer_line);
  ~SourceNode();  // lets go of a long chain without recursion
  SourceNode(const SourceNode&) = delete;
  SourceNode& operator=(const SourceNode&) = delete;

  std::string name;
  std::string normal;
  FileId id;
  std::shared_ptr<SourceNode> outer;  // the source that included this one
  int outer_line = 0;                 // the line of that #include
  std::size_t depth = 1;              // sources from the outermost down to this one
};

struct QueuedSource {
  std::string path;                      // as queued (a command-line text or a resolved include)
  std::shared_ptr<SourceNode> includer;  // none for a source not included
  int line = 0;                          // the line of its #include in the includer
  // The sources that led here, outermost first.
  std::vector<Includer> includers() const;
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

// A unit's length field is 32 bits wide: a longer source is refused unread.
constexpr std::uint64_t kMaxSourceSize = 0xFFFFFFFFu;

// The file of a queued path, or of the path with ".dde" (302 when neither
// opens or is no ordinary file, 303 when the read fails or the file is longer
// than kMaxSourceSize).
SourceText ReadSourceFile(const std::string& queued_path);

// Include chains deeper than this are refused as a cycle.
constexpr std::size_t kMaxIncludeDepth = 10000;

// Files a source must not be: the package's target and its temporary file.
struct OutputGuard {
  std::string path;
  FileId ids[2];
};

// Takes a unit as it is made: Begin with the name its source opened under, then
// its text in pieces, the last piece ending in the closing NUL.
class UnitSink {
 public:
  virtual void Begin(const std::string& name) = 0;
  virtual void Text(std::string_view piece) = 0;

 protected:
  ~UnitSink() = default;
};

// Compiles the first queued source into `sink`, never holding its whole
// normalized text; otherwise as below.
void CompileSource(SourceQueue& queue, const ScanOptions& options, const SourceReader& read,
                   const OutputGuard& guard, UnitSink& sink);

// Compiles the first queued source: removes it from the queue, appends the
// sources it includes, and returns its unit. Raises a TVask error on failure,
// TErrorIncludeCycle for a source that is one of the files that included it,
// whatever its name, and message 300 for the guarded output.
CompiledUnit CompileSource(SourceQueue& queue, const ScanOptions& options, const OutputGuard& guard = {});
// The same with the source texts given by `read` (an editor's unsaved text).
CompiledUnit CompileSource(SourceQueue& queue, const ScanOptions& options, const SourceReader& read,
                           const OutputGuard& guard = {});

}  // namespace scribal
