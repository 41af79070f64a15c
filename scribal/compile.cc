#include "compile.h"

#include "errors.h"
#include "file.h"
#include "path.h"

namespace scribal {
namespace {

// Whether an opened source is one of the files that led to it: by identity
// where both are files, else (a text not on disk) by name.
bool IsIncluder(const SourceText& opened, const Includer& includer) {
  if (opened.id.known && includer.id.known) return opened.id == includer.id;
  return SamePath(JoinInclude("", opened.name), JoinInclude("", includer.name));
}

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
  bool cycle = source.includers.size() >= kMaxIncludeDepth;
  for (const Includer& includer : source.includers) cycle = cycle || IsIncluder(opened, includer);
  if (cycle) {
    const Includer& last = source.includers.back();
    throw TVask::TErrorIncludeCycle(last.name, last.line, source.path);
  }

  const std::string& name = opened.name;
  const std::string& text = opened.text;
  CompiledUnit unit = name;
  unit += '\0';
  unit.reserve(name.size() + text.size() + 2);
  std::vector<Includer> chain = std::move(source.includers);
  chain.push_back({name, opened.id, 0});
  ScanSource(name, text, options, &unit, [&](const std::string& path_text, int line) {
    chain.back().line = line;
    queue.push_back({JoinInclude(name, path_text), chain});
  });
  unit += '\0';
  return unit;
}

}  // namespace scribal
