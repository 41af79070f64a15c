// Tree structure: insertion, removal, sorting and selection, told to the window.
#include "tree.h"

#include <algorithm>

#include "ascii.h"
#include "texts.h"

namespace sprigwell {
namespace {

using kit::CompareNoCase;

// Declarations sort by name, other nodes by their text.
std::string SortKey(TTreeNode& node) {
  if (TScriptItem* item = node.AsDeclaration()) return item->Name();
  return node.Text();
}

}  // namespace

TTreeNode::~TTreeNode() = default;

TTree::TTree(TTreeUi& ui, TReservedNames reserved, TProcessStarter* starter)
    : ui_(ui), reserved_(std::move(reserved)), starter_(starter) {}

// selected_ is cleared first so it never points at a node while the roots are being freed.
TTree::~TTree() {
  selected_ = nullptr;
  roots_.clear();
}

// Each pass detaches the last root, which tells the window; the returned owner is dropped, freeing
// the whole subtree.
void TTree::DestroyAll() {
  while (!roots_.empty()) Destroy(*roots_.back());
}

std::vector<TProject*> TTree::Projects() const {
  std::vector<TProject*> projects;
  for (const auto& node : roots_) {
    if (TProject* p = node->AsProject()) projects.push_back(p);
  }
  return projects;
}

// parent_ is set before insertion so the window already sees the node in place when NodeInserted
// is called.
TTreeNode& TTree::Append(TTreeNode* parent, std::unique_ptr<TTreeNode> node) {
  node->parent_ = parent;
  auto& list = ChildrenOf(parent);
  list.push_back(std::move(node));
  ui_.NodeInserted(*list.back());
  return *list.back();
}

// Inserts before the first child whose text compares greater. With children "a", "B", "c", the
// node "b" lands after "B" and before "c".
TTreeNode& TTree::InsertSorted(TTreeNode& parent, std::unique_ptr<TTreeNode> node) {
  node->parent_ = &parent;
  auto& list = parent.children_;
  const std::string text = node->Text();
  auto at = std::find_if(list.begin(), list.end(),
                         [&](const std::unique_ptr<TTreeNode>& n) { return CompareNoCase(text, n->Text()) < 0; });
  at = list.insert(at, std::move(node));
  ui_.NodeInserted(**at);
  return **at;
}

// The window is told before the node leaves its list. The selection is cleared when it is this
// node or anywhere in its subtree, found by walking up from the selected node. The node must be in
// its parent's list.
std::unique_ptr<TTreeNode> TTree::Detach(TTreeNode& node) {
  ui_.NodeRemoving(node);
  for (TTreeNode* n = selected_; n; n = n->parent_) {
    if (n == &node) {
      selected_ = nullptr;
      break;
    }
  }
  auto& list = ChildrenOf(node.parent_);
  auto at = std::find_if(list.begin(), list.end(), [&](const std::unique_ptr<TTreeNode>& n) { return n.get() == &node; });
  std::unique_ptr<TTreeNode> owned = std::move(*at);
  list.erase(at);
  owned->parent_ = nullptr;
  return owned;
}

// Folders come before all other nodes; the stable sort keeps equal keys in their previous order.
void TTree::Sort(std::vector<std::unique_ptr<TTreeNode>>& nodes) {
  std::stable_sort(nodes.begin(), nodes.end(), [](const std::unique_ptr<TTreeNode>& a, const std::unique_ptr<TTreeNode>& b) {
    const bool fa = a->AsFolder() != nullptr, fb = b->AsFolder() != nullptr;
    if (fa != fb) return fa;
    return CompareNoCase(SortKey(*a), SortKey(*b)) < 0;
  });
}

// The window is told about each level once it is sorted; recursion descends only into folders.
void TTree::SortChildren(TTreeNode& parent, bool recursive) {
  Sort(parent.children_);
  ui_.ChildrenReordered(parent);
  if (!recursive) return;
  for (const auto& child : parent.children_) {
    if (child->AsFolder()) SortChildren(*child, true);
  }
}

void TTree::Select(TTreeNode& node) {
  selected_ = &node;
  ui_.NodeSelected(node);
}

TProject* TTree::ProjectOf(TTreeNode* node) {
  for (; node; node = node->parent()) {
    if (TProject* p = node->AsProject()) return p;
  }
  return nullptr;
}

// Append returns the node just inserted, so the casts match the types made here. The four category
// folders are appended in this order, and the project keeps pointers to them.
TProject& TTree::NewProject(const std::string& name, bool select) {
  TProject& project = static_cast<TProject&>(Append(nullptr, std::make_unique<TProject>(*this, name)));
  const auto folder = [&](const char* text) {
    return static_cast<TFolderItem*>(&Append(&project, std::make_unique<TFolderItem>(*this, text)));
  };
  project.action_ = folder("Action");
  project.function_ = folder("Function");
  project.var_ = folder("Var");
  project.files_ = folder("File");
  if (select) Select(project);
  return project;
}

// The search starts at the node itself. Cancel returns null, and only the chosen folder's direct
// children are re-sorted.
TUserFolder* TTree::CreateFolderAt(TTreeNode& node) {
  TFolderItem* folder = nullptr;
  for (TTreeNode* n = &node; n && !folder; n = n->parent()) folder = n->AsFolder();
  if (!folder) return nullptr;
  const std::optional<std::string> name = ui_.AskName(texts::kNewFolderCaption, texts::kNewFolderLabel, "");
  if (!name) return nullptr;
  TUserFolder& created = folder->CreateUserFolder(*name);
  folder->SortChildren(false);
  return &created;
}

// category climbs until the node's parent is a project. For Project\Function\Utils\item, the
// category is Function: Function and any folder below it are allowed targets, Utils itself is not,
// and Action is refused.
bool TTree::CanDrop(TScriptItem& item, TFolderItem& target) {
  TTreeNode* source = item.parent();
  if (source == &target) return false;
  // The category folder is the folder right below the project.
  const auto category = [](TTreeNode* n) -> TTreeNode* {
    while (n && n->parent() && !n->parent()->AsProject()) n = n->parent();
    return n;
  };
  TTreeNode* cat = category(source);
  return cat && cat->AsFolder() && category(&target) == cat && cat->parent() && cat->parent()->AsProject();
}

// The member name moves between the folders before the node does. Detach may clear the selection,
// so the moved node is selected again.
bool TTree::MoveDeclaration(TScriptItem& item, TFolderItem& target) {
  if (!CanDrop(item, target)) return false;
  TFolderItem* source = item.parent()->AsFolder();
  source->RemoveMember(item.Name());
  target.AddMember(item.Name());
  TTreeNode& moved = Append(&target, Detach(item));
  Select(moved);
  target.SortChildren(false);
  return true;
}

// Without a starter nothing happens; an empty message means the editor started.
void TTree::StartEditor(const std::string& file, int line) {
  if (!starter_) return;
  const std::string message = sprigwell::StartEditor(editor_, file, line, *starter_);
  if (!message.empty()) ui_.ShowEditorError(message);
}

}  // namespace sprigwell
