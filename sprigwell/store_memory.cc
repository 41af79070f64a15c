/*
 * Keeps settings in memory as a tree of Key nodes below an unnamed root, each holding its values
 * in insertion order and its subkeys as owned children. Every public call resolves its key through
 * Find, which walks the split path matching each part without regard to case and, when asked,
 * creates the missing ones. Each change to the tree first passes Allow, which counts successful
 * writes and refuses them as set by FailAfter or FailOnce, so a test can stop a save part way.
 * Reads never call Allow.
 */
#include <algorithm>

#include "ascii.h"
#include "store.h"

namespace sprigwell {
namespace {

// Splits on "\" and drops empty parts, so leading, trailing or doubled separators are ignored:
// "\a\\b\" gives {"a", "b"}, and "" gives no parts, which names the root.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (pos <= path.size()) {
    std::size_t end = path.find('\\', pos);
    if (end == std::string::npos) end = path.size();
    if (end > pos) parts.push_back(path.substr(pos, end - pos));
    pos = end + 1;
  }
  return parts;
}

}  // namespace

// The root has an empty name and no parent; subkeys keep the spelling first given to them.
struct TMemoryStore::Key {
  std::string name;
  std::vector<Value> values;
  std::vector<std::unique_ptr<Key>> subkeys;

  // The first value whose name matches n ignoring case; "" finds the default value.
  Value* FindValue(const std::string& n) {
    for (Value& v : values) {
      if (kit::EqualNoCase(v.name, n)) return &v;
    }
    return nullptr;
  }
};

TMemoryStore::TMemoryStore() : root_(std::make_unique<Key>()) {}
TMemoryStore::~TMemoryStore() = default;

// writes_left_ of -1 means no limit and 0 means refuse. Example with FailOnce(2): two writes pass
// (2, 1, 0), the third fails and resets the limit to -1, and the fourth passes. writes_ counts
// only the writes that were allowed.
bool TMemoryStore::Allow() {
  if (writes_left_ == 0) {
    if (once_) writes_left_ = -1;
    return false;
  }
  if (writes_left_ > 0) --writes_left_;
  ++writes_;
  return true;
}

// Returns the root for an empty path; with create, each missing part is appended at the end of its
// parent's subkeys.
TMemoryStore::Key* TMemoryStore::Find(const std::string& path, bool create) {
  Key* key = root_.get();
  for (const std::string& part : Split(path)) {
    auto it = std::find_if(key->subkeys.begin(), key->subkeys.end(),
                           [&](const std::unique_ptr<Key>& k) { return kit::EqualNoCase(k->name, part); });
    if (it != key->subkeys.end()) {
      key = it->get();
    } else if (create) {
      key->subkeys.push_back(std::make_unique<Key>());
      key->subkeys.back()->name = part;
      key = key->subkeys.back().get();
    } else {
      return nullptr;
    }
  }
  return key;
}

bool TMemoryStore::KeyExists(const std::string& key) { return Find(key, false) != nullptr; }

// An existing key costs no write; a missing one costs a single Allow, however many parents Find
// then creates.
bool TMemoryStore::CreateKey(const std::string& key) {
  if (Find(key, false)) return true;
  return Allow() && Find(key, true);
}

// The root cannot be deleted. A missing parent or key counts as already gone and returns true
// without using a write. The parent path is rebuilt from the parts, so stray separators in key do
// no harm.
bool TMemoryStore::DeleteKey(const std::string& key) {
  const std::vector<std::string> parts = Split(key);
  if (parts.empty()) return false;
  std::string parent_path;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) parent_path = SubkeyPath(parent_path, parts[i]);
  Key* parent = Find(parent_path, false);
  if (!parent) return true;
  auto it = std::find_if(parent->subkeys.begin(), parent->subkeys.end(),
                         [&](const std::unique_ptr<Key>& k) { return kit::EqualNoCase(k->name, parts.back()); });
  if (it == parent->subkeys.end()) return true;
  return DeleteTree(*parent, static_cast<std::size_t>(it - parent->subkeys.begin()));
}

// Always deletes child 0, since each erase shifts the rest down. A key with children b and c costs
// three writes: b, c, then the key itself.
bool TMemoryStore::DeleteTree(Key& parent, std::size_t index) {
  Key& key = *parent.subkeys[index];
  while (!key.subkeys.empty()) {
    if (!DeleteTree(key, 0)) return false;
  }
  if (!Allow()) return false;
  parent.subkeys.erase(parent.subkeys.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

std::optional<std::string> TMemoryStore::GetString(const std::string& key, const std::string& name) {
  Key* k = Find(key, false);
  const Value* v = k ? k->FindValue(name) : nullptr;
  if (!v || v->type != Type::kString) return std::nullopt;
  return v->text;
}

std::optional<std::uint32_t> TMemoryStore::GetDword(const std::string& key, const std::string& name) {
  Key* k = Find(key, false);
  const Value* v = k ? k->FindValue(name) : nullptr;
  if (!v || v->type != Type::kDword) return std::nullopt;
  return v->dword;
}

bool TMemoryStore::SetString(const std::string& key, const std::string& name, const std::string& value) {
  Key* k = Find(key, false);
  if (!k || !Allow()) return false;
  // The key must already exist, as nothing is created here. A value found again keeps its stored
  // name and its position but takes the new type, so a DWORD can become a string.
  Value* v = k->FindValue(name);
  if (!v) v = &k->values.emplace_back(Value{name, Type::kString, {}, 0});
  *v = Value{v->name, Type::kString, value, 0};
  return true;
}

bool TMemoryStore::SetDword(const std::string& key, const std::string& name, std::uint32_t value) {
  Key* k = Find(key, false);
  if (!k || !Allow()) return false;
  // Same as SetString: the existing name and position are kept and the old string text is cleared.
  Value* v = k->FindValue(name);
  if (!v) v = &k->values.emplace_back(Value{name, Type::kDword, {}, 0});
  *v = Value{v->name, Type::kDword, {}, value};
  return true;
}

// A copy of the values in insertion order, or an empty list for a missing key.
std::vector<TSettingsStore::Value> TMemoryStore::Values(const std::string& key) {
  Key* k = Find(key, false);
  return k ? k->values : std::vector<Value>();
}

// Subkey names in creation order, or an empty list for a missing key.
std::vector<std::string> TMemoryStore::Subkeys(const std::string& key) {
  std::vector<std::string> names;
  if (Key* k = Find(key, false)) {
    for (const auto& sub : k->subkeys) names.push_back(sub->name);
  }
  return names;
}

}  // namespace sprigwell
