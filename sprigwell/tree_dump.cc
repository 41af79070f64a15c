/*
 * Renders the tree and a settings store as indented text that tests compare whole, and supplies
 * two fixtures. RecordingUi logs every dialog, error and status call, and answers from fields the
 * test sets beforehand. ScriptFolder is a temporary directory for script files. Dump and DumpNode
 * share the recursive DumpNode helper, and DumpStore walks keys through DumpKey.
 */
#include "tree_dump.h"

#include <fstream>
#include <random>

namespace sprigwell::testing {
namespace {

// Pre-order walk: a node's own line comes before its children, each level two spaces deeper.
// Members print comma-separated in the order the folder's container yields them, and the braces
// are left out when a folder has none.
void DumpNode(const TTreeNode& node, int depth, std::string& out) {
  TTreeNode& n = const_cast<TTreeNode&>(node);
  out += std::string(depth * 2, ' ') + n.Text();
  if (n.Bold()) out += " *";
  if (TFolderItem* folder = n.AsFolder(); folder && !folder->members().empty()) {
    out += " {";
    bool first = true;
    for (const std::string& m : folder->members()) {
      out += (first ? "" : ",") + m;
      first = false;
    }
    out += "}";
  }
  out += "\n";
  for (const auto& child : node.children()) DumpNode(*child, depth + 1, out);
}

// A key's values come before its subkeys. A value with an empty name prints as "@", and a type
// other than dword or string prints as "?". A subkey's "[name]" heading sits at the parent's
// depth, and its contents one level deeper.
void DumpKey(TSettingsStore& store, const std::string& key, int depth, std::string& out) {
  const std::string pad(depth * 2, ' ');
  for (const auto& v : store.Values(key)) {
    out += pad + (v.name.empty() ? "@" : v.name) + "=";
    if (v.type == TSettingsStore::Type::kDword) out += "dword:" + std::to_string(v.dword) + "\n";
    else if (v.type == TSettingsStore::Type::kString) out += "\"" + v.text + "\"\n";
    else out += "?\n";
  }
  for (const std::string& sub : store.Subkeys(key)) {
    out += pad + "[" + sub + "]\n";
    DumpKey(store, SubkeyPath(key, sub), depth + 1, out);
  }
}

}  // namespace

std::string Dump(const TTree& tree) {
  std::string out;
  for (const auto& root : tree.roots()) DumpNode(*root, 0, out);
  return out;
}

std::string DumpNode(const TTreeNode& node) {
  std::string out;
  DumpNode(node, 0, out);
  return out;
}

std::string DumpStore(TSettingsStore& store, const std::string& key) {
  std::string out;
  DumpKey(store, key, 0, out);
  return out;
}

bool RecordingUi::Confirm(const std::string& text) {
  questions.push_back(text);
  return confirm_answer;
}

std::optional<std::string> RecordingUi::AskName(const std::string& caption, const std::string& label,
                                                const std::string& initial) {
  asked.push_back(caption + "|" + label + "|" + initial);
  // An empty queue answers as a cancelled dialog, and so does a queued nullopt.
  if (names.empty()) return std::nullopt;
  std::optional<std::string> answer = names.front();
  names.pop_front();
  return answer;
}

ScriptFolder::ScriptFolder() {
  std::random_device rd;
  // A random suffix keeps separate fixtures from sharing one directory; create_directories throws
  // when the folder cannot be made.
  dir_ = std::filesystem::temp_directory_path() / ("sprigwell_tree_" + std::to_string(rd()));
  std::filesystem::create_directories(dir_);
}

ScriptFolder::~ScriptFolder() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(dir_, ec);
}

std::string ScriptFolder::Path(const std::string& name) const { return (dir_ / name).string(); }

std::string ScriptFolder::Write(const std::string& name, const std::string& text) {
  const std::string path = Path(name);
  // Binary mode writes the text byte for byte, so "\r\n" and "\n" reach the scanner unchanged.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

}  // namespace sprigwell::testing
