// Folders: member names, user sub-folders, their load and save.
#include "store.h"
#include "texts.h"
#include "tree.h"

namespace sprigwell {

// Each named value in the folder's key becomes a member, and the unnamed value is skipped. Each
// subkey becomes a user folder, which is loaded the same way under this key.
void TFolderItem::Load(TSettingsStore& store, const std::string& parent_key) {
  const std::string key = SubkeyPath(parent_key, name());
  for (const TSettingsStore::Value& v : store.Values(key)) {
    if (!v.name.empty()) AddMember(v.name);
  }
  for (const std::string& sub : store.Subkeys(key)) CreateUserFolder(sub).Load(store, key);
}

// Writes the user sub-folders first, then one empty string value per member. It returns false at
// the first store failure and leaves what was already written.
bool TFolderItem::Save(TSettingsStore& store, const std::string& parent_key) const {
  const std::string key = SubkeyPath(parent_key, name());
  if (!store.CreateKey(key)) return false;
  for (const auto& child : children()) {
    if (TUserFolder* folder = child->AsUserFolder()) {
      if (!folder->Save(store, key)) return false;
    }
  }
  for (const std::string& member : members_) {
    if (!store.SetString(key, member, "")) return false;
  }
  return true;
}

// Searches depth-first: this folder's members, then each user sub-folder in child order. Returns
// null when no folder holds the name.
TFolderItem* TFolderItem::FindFolderFor(const std::string& name) {
  if (members_.count(name)) return this;
  for (const auto& child : children()) {
    if (TUserFolder* folder = child->AsUserFolder()) {
      if (TFolderItem* found = folder->FindFolderFor(name)) return found;
    }
  }
  return nullptr;
}

TUserFolder& TFolderItem::CreateUserFolder(const std::string& name) {
  // The cast holds because the node just appended was made as a TUserFolder.
  return static_cast<TUserFolder&>(tree().Append(this, std::make_unique<TUserFolder>(tree(), name)));
}

void TFolderItem::SortChildren(bool recursive) { tree().SortChildren(*this, recursive); }

void TUserFolder::Properties() {
  if (auto name = tree().ui().AskName(texts::kFolderCaption, texts::kFolderLabel, this->name())) {
    set_name(*name);
    tree().Changed(*this);
  }
}

namespace {

// Moves the folder's items and member names into its parent folder, after doing
// the same with its own user folders, and destroys it.
void Dissolve(TUserFolder& folder) {
  TTree& tree = folder.tree();
  TFolderItem* parent = folder.parent()->AsFolder();
  std::vector<TTreeNode*> children;
  // The children are copied out first, because dissolving and detaching change the folder's child
  // list while it is being walked.
  for (const auto& child : folder.children()) children.push_back(child.get());
  for (TTreeNode* child : children) {
    if (TUserFolder* sub = child->AsUserFolder()) Dissolve(*sub);
  }
  // The list is taken again because dissolving the sub-folders moved their items into this folder
  // and removed the sub-folders themselves.
  children.clear();
  for (const auto& child : folder.children()) children.push_back(child.get());
  for (TTreeNode* child : children) tree.Append(parent, tree.Detach(*child));
  for (const std::string& member : folder.members()) parent->AddMember(member);
  tree.Destroy(folder);
}

}  // namespace

bool TUserFolder::Delete(bool skip_confirmation) {
  // Declining the confirmation returns false and leaves the folder untouched.
  if (!skip_confirmation && !tree().ui().Confirm(Fill(texts::kDeleteFolder, name()))) return false;
  Dissolve(*this);
  return true;
}

}  // namespace sprigwell
