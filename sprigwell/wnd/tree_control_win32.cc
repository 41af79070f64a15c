/*
 * Mirrors a model tree of TTreeNode objects in a Win32 tree-view control. Each item's lParam holds
 * its node pointer, and items_ maps each node to its item handle, so either can be found from the
 * other. Insert adds a node and its subtree at the node's model position. Remove drops the
 * subtree's mappings and then deletes the item. Reorder sorts an item's children into the model's
 * current child order.
 */
#include "tree_control_win32.h"

#include <string>

namespace sprigwell {
namespace {

// Position of the node among its parent's children (roots: the tree's roots).
const std::vector<std::unique_ptr<TTreeNode>>& SiblingsOf(TTreeNode& node) {
  return node.parent() ? node.parent()->children() : node.tree().roots();
}

// order points to a map from node pointer to model position, and items compare by those positions.
int CALLBACK CompareOrder(LPARAM a, LPARAM b, LPARAM order) {
  const auto& index = *reinterpret_cast<const std::unordered_map<LPARAM, int>*>(order);
  const int x = index.at(a), y = index.at(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

}  // namespace

void TreeControl::Fill(TVITEMA& item, TTreeNode& node, std::string& text) const {
  text = node.Text();
  item.mask |= TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
  // text belongs to the caller and must stay alive until the message that reads pszText has been
  // sent.
  item.pszText = text.data();
  item.iImage = node.Icon();
  item.iSelectedImage = node.SelectedIcon();
  // The mask limits the state change to the bold bit, so selection and expansion states are left
  // as they are.
  item.stateMask |= TVIS_BOLD;
  item.state = node.Bold() ? TVIS_BOLD : 0;
}

void TreeControl::Insert(TTreeNode& node) {
  const auto& siblings = SiblingsOf(node);
  HTREEITEM after = TVI_FIRST;
  // The last sibling is appended. Any other node goes after the nearest earlier sibling that has
  // an item, or first when none has one; for siblings A, B and C, inserting B puts it after A's
  // item.
  if (!siblings.empty() && siblings.back().get() == &node) {
    after = TVI_LAST;  // appended: the usual case
  } else {
    for (const auto& sibling : siblings) {
      if (sibling.get() == &node) break;
      if (HTREEITEM h = ItemOf(sibling.get())) after = h;
    }
  }
  TVINSERTSTRUCTA insert{};
  insert.hParent = node.parent() ? ItemOf(node.parent()) : TVI_ROOT;
  insert.hInsertAfter = after;
  std::string text;
  insert.item.mask = TVIF_PARAM;
  // Storing the node pointer in the item lets NodeOf map a control item back to its node.
  insert.item.lParam = reinterpret_cast<LPARAM>(&node);
  Fill(insert.item, node, text);
  HTREEITEM h = reinterpret_cast<HTREEITEM>(SendMessageA(tree_, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
  // A failed insert leaves the node and all its children unmapped.
  if (!h) return;
  items_[&node] = h;
  // Children are inserted after their parent because they need its handle as hParent.
  for (const auto& child : node.children()) Insert(*child);
}

void TreeControl::Unmap(TTreeNode& node) {
  items_.erase(&node);
  for (const auto& child : node.children()) Unmap(*child);
}

void TreeControl::Remove(TTreeNode& node) {
  HTREEITEM h = ItemOf(&node);
  // The handle is read before Unmap erases it; deleting the item in the control also removes its
  // child items.
  Unmap(node);
  if (h) TreeView_DeleteItem(tree_, h);
}

void TreeControl::Reorder(TTreeNode& parent) {
  HTREEITEM h = ItemOf(&parent);
  if (!h) return;
  std::unordered_map<LPARAM, int> index;
  int i = 0;
  // Positions follow the model's current child order, starting from 0.
  for (const auto& child : parent.children()) index[reinterpret_cast<LPARAM>(child.get())] = i++;
  TVSORTCB sort{};
  sort.hParent = h;
  sort.lpfnCompare = CompareOrder;
  sort.lParam = reinterpret_cast<LPARAM>(&index);
  // The last argument is the recursion flag, passed as FALSE.
  TreeView_SortChildrenCB(tree_, &sort, FALSE);
}

void TreeControl::Update(TTreeNode& node) {
  HTREEITEM h = ItemOf(&node);
  if (!h) return;
  TVITEMA item{};
  item.hItem = h;
  // TVIF_HANDLE makes hItem name the item to change, and Fill adds the other mask bits.
  item.mask = TVIF_HANDLE;
  std::string text;
  Fill(item, node, text);
  SendMessageA(tree_, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
}

void TreeControl::Select(TTreeNode& node) {
  if (HTREEITEM h = ItemOf(&node)) {
    TreeView_SelectItem(tree_, h);
    TreeView_EnsureVisible(tree_, h);
  }
}

void TreeControl::Expand(TTreeNode& node) {
  if (HTREEITEM h = ItemOf(&node)) TreeView_Expand(tree_, h, TVE_EXPAND);
}

HTREEITEM TreeControl::ItemOf(const TTreeNode* node) const {
  auto it = items_.find(node);
  return it == items_.end() ? nullptr : it->second;
}

TTreeNode* TreeControl::NodeOf(HWND tree, HTREEITEM h) {
  if (!h) return nullptr;
  TVITEMA item{};
  item.mask = TVIF_PARAM | TVIF_HANDLE;
  item.hItem = h;
  // A failed lookup gives null rather than a node pointer.
  if (!SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return nullptr;
  return reinterpret_cast<TTreeNode*>(item.lParam);
}

TTreeNode* TreeControl::NodeAt(POINT client) const {
  TVHITTESTINFO hit{};
  hit.pt = client;
  HTREEITEM h = TreeView_HitTest(tree_, &hit);
  return NodeOf(tree_, h);
}

}  // namespace sprigwell
