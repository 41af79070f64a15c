/*
 * Keeps the scanned declarations of each script file by path: AddFolder walks a folder tree with
 * an explicit stack, skipping hidden entries and folders already seen, and hands each script it
 * finds to Rescan, which reads the CP932 bytes and replaces the file's entry or drops it when
 * unreadable.
 */
#include "workspace.h"

#include <fstream>
#include <iterator>
#include <set>

#include "folder.h"
#include "regular_file.h"

namespace mirel {
namespace {

bool EndsWithNoCase(std::string_view s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  s.remove_prefix(s.size() - tail.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char c = s[i];
    // Only ASCII capitals are lowered, so tail must be given in lower case.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != tail[i]) return false;
  }
  return true;
}

}  // namespace

bool ReadFile(const std::string& path, std::string* bytes) {
  if (!kit::IsRegularFile(path)) return false;  // a pipe or device named like a script would never end
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reaching the end sets fail but not bad, so only an I/O error gives false; an empty file reads
  // as empty bytes.
  return !in.bad();
}

bool Workspace::IsSource(std::string_view path) { return EndsWithNoCase(path, ".dde"); }

bool Workspace::IsScript(std::string_view path) { return EndsWithNoCase(path, ".dde") || EndsWithNoCase(path, ".aya"); }

void Workspace::AddFolder(const std::string& folder) {
  std::set<fetmaker::FolderIdentity> seen;
  std::vector<std::string> pending{folder};
  while (!pending.empty()) {
    const std::string current = std::move(pending.back());
    pending.pop_back();
    // A folder whose identity is already in seen is skipped; one with no identity is walked each
    // time it is reached.
    if (const auto id = fetmaker::IdentityOf(current); id && !seen.insert(*id).second) continue;
    std::vector<std::string> scripts;
    fetmaker::ListFolder(current, [&](const fetmaker::Entry& e) {
      if (e.name.empty() || e.name[0] == '.') return;  // ".", "..", and hidden folders such as .git
      const std::string path = fetmaker::JoinPath(current, e.name);
      if (e.is_folder) pending.push_back(path);
      else if (IsScript(e.name)) scripts.push_back(path);
    });
    // Scripts of a folder are scanned after its listing returns, in listing order.
    for (const std::string& path : scripts) Rescan(path);
  }
}

void Workspace::Rescan(const std::string& path) {
  std::string bytes;
  if (!ReadFile(path, &bytes)) {
    files_.erase(path);
    return;
  }
  files_[path] = ScanSymbols(Text::FromCp932(std::move(bytes)));
}

void Workspace::Remove(const std::string& path) { files_.erase(path); }

}  // namespace mirel
