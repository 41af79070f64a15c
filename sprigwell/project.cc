// Projects, file entries and declaration items.
#include "paths.h"
#include "platform.h"
#include "texts.h"
#include "tree.h"

namespace sprigwell {
namespace {

// Stops at each declaration and descends only into other nodes, so items nested inside user
// folders are found too.
void CollectDeclarations(const TTreeNode& node, std::vector<TScriptItem*>& out) {
  for (const auto& child : node.children()) {
    if (TScriptItem* item = child->AsDeclaration()) out.push_back(item);
    else CollectDeclarations(*child, out);
  }
}

// kVar, and any kind not handled above, gives a TVarItem.
std::unique_ptr<TScriptItem> MakeItem(TTree& tree, TFileItem* file, Declaration&& d) {
  switch (d.kind) {
    case DeclKind::kAction: return std::make_unique<TActionItem>(tree, file, std::move(d));
    case DeclKind::kFunction: return std::make_unique<TFunctionItem>(tree, file, std::move(d));
    case DeclKind::kVar: break;
  }
  return std::make_unique<TVarItem>(tree, file, std::move(d));
}

}  // namespace

// The last-write time is read once, when the entry is made, and is 0 when the file cannot be
// opened.
TFileItem::TFileItem(TTree& tree, std::string path)
    : TTreeNode(tree), path_(std::move(path)), last_write_(LastWriteTime(path_)) {}

std::string TFileItem::Text() const { return FileNameOf(path_); }

void TFileItem::Activate() { tree().StartEditor(path_, 0); }

bool TFileItem::InfoText(std::string& out) const {
  out = path_;
  return true;
}

bool TFileItem::Delete(bool skip_confirmation) {
  TTree& tree = this->tree();
  if (!skip_confirmation && !tree.ui().Confirm(Fill(texts::kDeleteFile, Text()))) return false;
  // A file outside any project is destroyed without removing declarations or sending FilesChanged.
  TProject* project = TTree::ProjectOf(this);
  // The project's items point at this file through file_, so they are removed before the file
  // itself is destroyed.
  if (project) project->RemoveDeclarations(*this);
  tree.Destroy(*this);
  if (project) tree.ui().FilesChanged(*project);
  return true;
}

TScriptItem::TScriptItem(TTree& tree, TFileItem* file, Declaration decl)
    : TTreeNode(tree), file_(file), decl_(std::move(decl)), bold_(tree.reserved().IsBold(decl_.kind, decl_.name)) {}

void TScriptItem::Activate() { tree().StartEditor(file_->path(), decl_.line); }

bool TScriptItem::InfoText(std::string& out) const {
  out = decl_.line != 0 ? file_->Text() + " : " + std::to_string(decl_.line) : file_->path();
  return true;
}

void TProject::Properties() {
  if (auto name = tree().ui().AskName(texts::kProjectCaption, texts::kProjectLabel, name_)) {
    name_ = *name;
    tree().Changed(*this);
  }
}

bool TProject::Delete(bool skip_confirmation) {
  if (!skip_confirmation && !tree().ui().Confirm(Fill(texts::kDeleteProject, name_))) return false;
  tree().Destroy(*this);
  return true;
}

TFolderItem& TProject::CategoryFor(DeclKind kind) const {
  switch (kind) {
    case DeclKind::kAction: return *action_;
    case DeclKind::kFunction: return *function_;
    case DeclKind::kVar: break;
  }
  return *var_;
}

TFileItem* TProject::FindFile(const std::string& path) const {
  for (TFileItem* file : FileItems()) {
    if (file->SamePath(path)) return file;
  }
  return nullptr;
}

std::vector<TFileItem*> TProject::FileItems() const {
  std::vector<TFileItem*> files;
  for (const auto& child : files_->children()) {
    if (TFileItem* file = child->AsFile()) files.push_back(file);
  }
  return files;
}

std::vector<TScriptItem*> TProject::Declarations() const {
  std::vector<TScriptItem*> items;
  for (TFolderItem* category : {action_, function_, var_}) CollectDeclarations(*category, items);
  return items;
}

std::string TProject::Scan(TFileItem& file) {
  TTree& tree = this->tree();
  // Each declaration goes into the user folder that claims its name, or into its category when
  // none does. The parse message is kept in last_message_.
  last_message_ = ParseScriptFile(file.path(), [&](Declaration&& d) {
    TFolderItem& category = CategoryFor(d.kind);
    TFolderItem* target = category.FindFolderFor(d.name);
    tree.Append(target ? target : &category, MakeItem(tree, &file, std::move(d)));
  });
  return last_message_;
}

bool TProject::AddFile(const std::string& path, bool select) {
  // A path that is already listed returns false. Nothing is added and nothing is scanned.
  if (FindFile(path)) return false;
  TTree& tree = this->tree();
  // InsertSorted keeps the file list in order.
  TFileItem& file = static_cast<TFileItem&>(tree.InsertSorted(*files_, std::make_unique<TFileItem>(tree, path)));
  if (select) tree.Select(file);
  tree.ui().FilesChanged(*this);
  const std::string message = Scan(file);
  tree.ui().SetStatus(message);
  // A non-empty parse message is also shown as an error. A file that cannot be opened still keeps
  // its entry.
  if (!message.empty()) tree.ui().ShowError(message);
  return true;
}

void TProject::RemoveDeclarations(const TFileItem& file) {
  // Declarations() collects the items before any is destroyed, so destroying them does not disturb
  // the walk over the children.
  for (TScriptItem* item : Declarations()) {
    if (item->BelongsToFile(&file)) tree().Destroy(*item);
  }
}

std::string TProject::RescanFile(TFileItem& file) {
  RemoveDeclarations(file);
  const std::string message = Scan(file);
  tree().ui().SetStatus(message);
  // The new items were appended at the end, so the categories are sorted again.
  for (TFolderItem* category : {action_, function_, var_}) category->SortChildren(true);
  return message;
}

}  // namespace sprigwell
