// The tree view that shows the model: one item per node, the item's data
// pointing at the node.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <unordered_map>

#include "tree.h"

namespace sprigwell {

class TreeControl {
 public:
  void Attach(HWND tree) { tree_ = tree; }
  HWND hwnd() const { return tree_; }

  // The node's item (and its children's), at the node's place among its siblings.
  void Insert(TTreeNode& node);
  // Deletes the node's item with its subtree.
  void Remove(TTreeNode& node);
  // Puts the parent's items in the model's order.
  void Reorder(TTreeNode& parent);
  // Text, icons and bold state again.
  void Update(TTreeNode& node);
  void Select(TTreeNode& node);
  void Expand(TTreeNode& node);
  void Forget() { items_.clear(); }

  HTREEITEM ItemOf(const TTreeNode* node) const;
  static TTreeNode* NodeOf(HWND tree, HTREEITEM item);
  // The node whose row holds the point (tree client coordinates), or null.
  TTreeNode* NodeAt(POINT client) const;

 private:
  void Fill(TVITEMA& item, TTreeNode& node, std::string& text) const;
  void Unmap(TTreeNode& node);

  HWND tree_ = nullptr;
  std::unordered_map<const TTreeNode*, HTREEITEM> items_;
};

}  // namespace sprigwell
