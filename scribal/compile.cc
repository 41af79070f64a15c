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

CompiledUnit CompileSource(SourceQueue& queue, const ScanOptions& options) {
  QueuedSource source = std::move(queue.front());
  queue.pop_front();

  FileHandle file = FileHandle::OpenRead(source.path);
  if (!file.valid()) {
    file = FileHandle::OpenRead(source.path + ".dde");
    if (!file.valid()) throw TVask::TFileErrorNumber(source.path, 302, file.error());
  }
  const std::string name = file.path();
  std::string text;
  if (!file.ReadAll(&text)) throw TVask::TFileErrorNumber(name, 303, file.error());
  file.Close();

  CompiledUnit unit = name;
  unit += '\0';
  unit.reserve(name.size() + text.size() + 2);
  std::vector<std::string> chain = source.includers;
  chain.push_back(name);
  ScanSource(name, text, options, &unit, [&](const std::string& path_text, int line) {
    const std::string resolved = JoinInclude(name, path_text);
    bool cycle = chain.size() >= kMaxIncludeDepth;
    for (const std::string& includer : chain) {
      const std::string known = Normal(includer);
      if (SamePath(resolved, known) || SamePath(resolved + ".dde", known)) cycle = true;
    }
    if (cycle) throw TVask::TErrorIncludeCycle(name, line, resolved);
    queue.push_back({resolved, chain});
  });
  unit += '\0';
  return unit;
}

}  // namespace scribal
