/*
 * Compiles one queued source: opens it under its name or with ".dde", refuses it when it is the
 * package being written or a file already in its include chain, scans it, queues each include
 * behind it and passes the normalized text to a UnitSink. Each queued include shares its
 * includer's SourceNode, so the chain back to the outermost source is kept once, and includers()
 * rebuilds it from there. WholeUnit gathers the pieces into one string for the overloads that
 * return a unit.
 */
#include "compile.h"

#include "errors.h"
#include "file.h"
#include "path.h"

namespace scribal {
namespace {

// JoinInclude with an empty base gives the form both sides of SamePath are compared in.
std::string Normal(const std::string& path) { return JoinInclude("", path); }

// Longer than any path a system opens (32 767 UTF-16 units on Windows, in CP932 bytes).
constexpr std::size_t kLongestPath = 2 * 32767;

}  // namespace

// Depth counts from 1 at the outermost source: main, lib, deep get 1, 2, 3.
SourceNode::SourceNode(std::string name_, FileId id_, std::shared_ptr<SourceNode> outer_, int outer_line_)
    : name(std::move(name_)),
      normal(Normal(name)),
      id(id_),
      outer(std::move(outer_)),
      outer_line(outer_line_),
      depth(outer ? outer->depth + 1 : 1) {}

// Releases nodes one at a time while this chain is their only owner, instead of one nested
// destructor per level, which a chain 10000 deep could overflow the stack with; the loop stops at
// a node still held elsewhere.
SourceNode::~SourceNode() {
  std::shared_ptr<SourceNode> next = std::move(outer);
  while (next && next.use_count() == 1) next = std::move(next->outer);
}

std::vector<Includer> QueuedSource::includers() const {
  std::vector<Includer> chain;
  int at = line;
  for (const SourceNode* n = includer.get(); n != nullptr; n = n->outer.get()) {
    chain.push_back({n->name, n->normal, n->id, at});
    at = n->outer_line;
  }
  return {chain.rbegin(), chain.rend()};
}

SourceText ReadSourceFile(const std::string& queued_path) {
  // No system opens so long a name: not tried (nor with ".dde", nor beside the program).
  if (queued_path.size() > kLongestPath) throw TVask::TFileErrorNumber(queued_path, 302, NameTooLongError());
  FileHandle file = FileHandle::OpenRead(queued_path);
  if (!file.valid()) {
    file = FileHandle::OpenRead(queued_path + ".dde");
    if (!file.valid()) throw TVask::TFileErrorNumber(queued_path, 302, file.error());
  }
  // The name is the path that opened, so a ".dde" fallback shows in the unit's name.
  SourceText source{file.path(), {}, file.id()};
  if (!file.ReadAll(&source.text, kMaxSourceSize)) throw TVask::TFileErrorNumber(source.name, 303, file.error());
  file.Close();
  return source;
}

CompiledUnit CompileSource(SourceQueue& queue, const ScanOptions& options, const OutputGuard& guard) {
  return CompileSource(queue, options, ReadSourceFile, guard);
}

namespace {

// A unit held whole.
class WholeUnit final : public UnitSink {
 public:
  // The unit starts with the name and a NUL, as CompiledUnit is laid out.
  void Begin(const std::string& name) override {
    unit = name;
    unit += '\0';
  }
  void Text(std::string_view piece) override { unit.append(piece); }
  CompiledUnit unit;
};

}  // namespace

CompiledUnit CompileSource(SourceQueue& queue, const ScanOptions& options, const SourceReader& read,
                           const OutputGuard& guard) {
  WholeUnit whole;
  CompileSource(queue, options, read, guard, whole);
  return std::move(whole.unit);
}

void CompileSource(SourceQueue& queue, const ScanOptions& options, const SourceReader& read,
                   const OutputGuard& guard, UnitSink& sink) {
  // The source leaves the queue first, so it is gone even when compiling it raises.
  QueuedSource source = std::move(queue.front());
  queue.pop_front();

  const SourceText opened = read(source.path);
  // A source that is the package's target or its temporary file is refused with 300.
  for (const FileId& out : guard.ids) {
    if (opened.id == out) throw TVask::TFileErrorNumber(guard.path, 300, kit::NotRegularError());
  }
  // A cycle spelled with other names (a link, "..") shows only by identity.
  for (const SourceNode* n = source.includer.get(); n != nullptr; n = n->outer.get()) {
    if (opened.id == n->id) throw TVask::TErrorIncludeCycle(source.includer->name, source.line, source.path);
  }

  const std::string& name = opened.name;
  const std::string& text = opened.text;
  sink.Begin(name);
  // Takes over the includer chain; every include queued below shares this node.
  const auto self = std::make_shared<SourceNode>(name, opened.id, std::move(source.includer), source.line);
  std::string piece;
  ScanSource(
      name, text, options, &piece,
      [&](std::string_view path_text, int line) {
        std::string resolved = JoinInclude(name, path_text);
        // A chain at kMaxIncludeDepth is refused as a cycle without comparing names.
        bool cycle = self->depth >= kMaxIncludeDepth;
        // Every name in the chain opened, so none is longer than a path can be.
        if (resolved.size() <= kLongestPath) {
          // Both forms are compared because either may be the file that opens.
          const std::string normal = Normal(resolved), normal_dde = Normal(resolved + ".dde");
          for (const SourceNode* n = self.get(); n != nullptr && !cycle; n = n->outer.get()) {
            cycle = SamePath(normal, n->normal) || SamePath(normal_dde, n->normal);
          }
        }
        if (cycle) throw TVask::TErrorIncludeCycle(name, line, resolved);
        // Queued at the back, after every source already waiting.
        queue.push_back({std::move(resolved), self, line});
      },
      [&](const std::string& done) { sink.Text(done); });
  // The closing NUL goes on the last piece.
  piece += '\0';
  sink.Text(piece);
}

}  // namespace scribal
