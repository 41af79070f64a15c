#include "compile.h"

#include "errors.h"
#include "file.h"
#include "path.h"

namespace scribal {
namespace {

// Deeper include chains are taken for a cycle spelled with different names.
constexpr std::size_t kMaxIncludeDepth = 256;

std::string Normal(const std::string& path) { return JoinInclude("", path); }

}  // namespace

SourceText ReadSourceFile(const std::string& queued_path) {
  FileHandle file = FileHandle::OpenRead(queued_path);
  if (!file.valid()) {
    file = FileHandle::OpenRead(queued_path + ".dde");
    if (!file.valid()) throw TVask::TFileErrorNumber(queued_path, 302, file.error());
  }
  SourceText source{file.path(), {}};
  if (!file.ReadAll(&source.text)) throw TVask::TFileErrorNumber(source.name, 303, file.error());
  file.Close();
  return source;
}

CompiledUnit CompileSource(SourceQueue& queue, const ScanOptions& options) {
  return CompileSource(queue, options, ReadSourceFile);
}

CompiledUnit CompileSource(SourceQueue& queue, const ScanOptions& options, const SourceReader& read) {
  QueuedSource source = std::move(queue.front());
  queue.pop_front();

  const SourceText opened = read(source.path);
  const std::string& name = opened.name;
  const std::string& text = opened.text;

  CompiledUnit unit = name;
  unit += '\0';
  unit.reserve(name.size() + text.size() + 2);
  std::vector<std::string> chain = source.includers;
  chain.push_back(name);
  std::vector<int> lines = source.include_lines;
  ScanSource(name, text, options, &unit, [&](const std::string& path_text, int line) {
    const std::string resolved = JoinInclude(name, path_text);
    bool cycle = chain.size() >= kMaxIncludeDepth;
    for (const std::string& includer : chain) {
      const std::string known = Normal(includer);
      if (SamePath(resolved, known) || SamePath(resolved + ".dde", known)) cycle = true;
    }
    if (cycle) throw TVask::TErrorIncludeCycle(name, line, resolved);
    lines.push_back(line);
    queue.push_back({resolved, chain, lines});
    lines.pop_back();
  });
  unit += '\0';
  return unit;
}

}  // namespace scribal
