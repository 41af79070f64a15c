#include "compile.h"

#include "errors.h"
#include "file.h"
#include "path.h"

namespace scribal {
namespace {

std::string Normal(const std::string& path) { return JoinInclude("", path); }

}  // namespace

SourceText ReadSourceFile(const std::string& queued_path) {
  FileHandle file = FileHandle::OpenRead(queued_path);
  if (!file.valid()) {
    file = FileHandle::OpenRead(queued_path + ".dde");
    if (!file.valid()) throw TVask::TFileErrorNumber(queued_path, 302, file.error());
  }
  SourceText source{file.path(), {}, file.id()};
  if (!file.ReadAll(&source.text)) throw TVask::TFileErrorNumber(source.name, 303, file.error());
  file.Close();
  return source;
}

CompiledUnit CompileSource(SourceQueue& queue, const ScanOptions& options, const OutputGuard& guard) {
  return CompileSource(queue, options, ReadSourceFile, guard);
}

CompiledUnit CompileSource(SourceQueue& queue, const ScanOptions& options, const SourceReader& read,
                           const OutputGuard& guard) {
  QueuedSource source = std::move(queue.front());
  queue.pop_front();

  const SourceText opened = read(source.path);
  for (const FileId& out : guard.ids) {
    if (opened.id == out) throw TVask::TFileErrorNumber(guard.path, 300, kit::NotRegularError());
  }
  // A cycle spelled with other names (a link, "..") shows only by identity.
  for (const Includer& includer : source.includers) {
    if (opened.id == includer.id) {
      const Includer& last = source.includers.back();
      throw TVask::TErrorIncludeCycle(last.name, last.line, source.path);
    }
  }

  const std::string& name = opened.name;
  const std::string& text = opened.text;
  CompiledUnit unit = name;
  unit += '\0';
  unit.reserve(name.size() + text.size() + 2);
  std::vector<Includer> chain = std::move(source.includers);
  chain.push_back({name, Normal(name), opened.id, 0});
  ScanSource(name, text, options, &unit, [&](const std::string& path_text, int line) {
    const std::string resolved = JoinInclude(name, path_text);
    const std::string normal = Normal(resolved), normal_dde = Normal(resolved + ".dde");
    bool cycle = chain.size() >= kMaxIncludeDepth;
    for (const Includer& includer : chain) {
      cycle = cycle || SamePath(normal, includer.normal) || SamePath(normal_dde, includer.normal);
    }
    if (cycle) throw TVask::TErrorIncludeCycle(name, line, resolved);
    chain.back().line = line;
    queue.push_back({resolved, chain});
  });
  unit += '\0';
  return unit;
}

}  // namespace scribal
