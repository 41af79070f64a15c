// The browser's tree: projects, their folders, file entries and declarations.
// The model owns every node; a window binds them to its tree control through
// TTreeUi, which also asks the user and shows messages.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "editor.h"
#include "reserved.h"
#include "scanner.h"

namespace sprigwell {

class TTree;
class TTreeNode;
class TProject;
class TFolderItem;
class TUserFolder;
class TFileItem;
class TScriptItem;

// Image list order of the icons.
enum TIcon {
  iconProject = 0,
  iconAction,
  iconFunction,
  iconVar,
  iconFile,
  iconFolder,
  iconOpenFolder,
  iconExpanded,
  iconCollapsed,
};

// What the model asks of its window. The defaults do nothing and decline.
class TTreeUi {
 public:
  virtual ~TTreeUi() = default;
  // OK/Cancel question with the confirm title; true on OK.
  virtual bool Confirm(const std::string& text) { return false; }
  // The folder-name dialog; nothing on Cancel.
  virtual std::optional<std::string> AskName(const std::string& caption, const std::string& label,
                                             const std::string& initial) {
    return std::nullopt;
  }
  // Message box with the error title.
  virtual void ShowError(const std::string& text) {}
  // The same for an editor that could not be started (a box of its own, no owner).
  virtual void ShowEditorError(const std::string& text) { ShowError(text); }
  virtual void SetStatus(const std::string& text) {}

  // The tree control follows the model.
  virtual void NodeInserted(TTreeNode& node) {}        // now at its place among its parent's children
  virtual void NodeRemoving(TTreeNode& node) {}        // with its whole subtree
  virtual void ChildrenReordered(TTreeNode& parent) {}
  virtual void NodeChanged(TTreeNode& node) {}         // text or bold state
  virtual void NodeSelected(TTreeNode& node) {}        // selected and made visible
  virtual void NodeExpanded(TTreeNode& node) {}
  // A project's file list changed (its watcher rebuilds its wait list).
  virtual void FilesChanged(TProject& project) {}
};

class TTreeNode {
 public:
  explicit TTreeNode(TTree& tree) : tree_(tree) {}
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;
  virtual ~TTreeNode();

  virtual std::string Text() const = 0;
  virtual void Activate() {}
  virtual bool Query() const { return false; }
  virtual bool InfoText(std::string& out) const { return false; }
  virtual void Properties() {}
  // Deletes the node (asking first unless told not to); false when it stays.
  virtual bool Delete(bool skip_confirmation) { return false; }
  virtual bool BelongsToFile(const TFileItem* file) const { return false; }
  virtual int Icon() const = 0;
  virtual int SelectedIcon() const { return Icon(); }
  virtual bool Bold() const { return false; }
  virtual TProject* AsProject() { return nullptr; }
  virtual TFileItem* AsFile() { return nullptr; }
  virtual TFolderItem* AsFolder() { return nullptr; }
  virtual TScriptItem* AsDeclaration() { return nullptr; }
  virtual TUserFolder* AsUserFolder() { return nullptr; }

  TTree& tree() const { return tree_; }
  TTreeNode* parent() const { return parent_; }
  const std::vector<std::unique_ptr<TTreeNode>>& children() const { return children_; }

 private:
  friend class TTree;
  TTree& tree_;
  TTreeNode* parent_ = nullptr;
  std::vector<std::unique_ptr<TTreeNode>> children_;
};

class TSettingsStore;

class TFolderItem : public TTreeNode {
 public:
  TFolderItem(TTree& tree, std::string name) : TTreeNode(tree), name_(std::move(name)) {}

  std::string Text() const override { return name_; }
  int Icon() const override { return iconFolder; }
  int SelectedIcon() const override { return iconOpenFolder; }
  TFolderItem* AsFolder() override { return this; }

  // Folder structure and member names below `key`\<name>; user folders are
  // created for the subkeys.
  virtual void Load(TSettingsStore& store, const std::string& key);
  virtual bool Save(TSettingsStore& store, const std::string& key) const;
  // This folder when it holds the name, else the first user folder below that
  // does, depth first in child order.
  virtual TFolderItem* FindFolderFor(const std::string& name);
  virtual void AddMember(const std::string& name) { members_.insert(name); }
  virtual void RemoveMember(const std::string& name) { members_.erase(name); }
  virtual TUserFolder& CreateUserFolder(const std::string& name);
  // Folders first by text, then the others by name, ASCII case ignored.
  virtual void SortChildren(bool recursive);

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::set<std::string>& members() const { return members_; }

 private:
  std::string name_;
  std::set<std::string> members_;
};

class TUserFolder : public TFolderItem {
 public:
  using TFolderItem::TFolderItem;
  void Properties() override;
  bool Delete(bool skip_confirmation) override;
  TUserFolder* AsUserFolder() override { return this; }
};

class TFileItem : public TTreeNode {
 public:
  TFileItem(TTree& tree, std::string path);
  std::string Text() const override;
  void Activate() override;
  bool InfoText(std::string& out) const override;
  bool Delete(bool skip_confirmation) override;
  int Icon() const override { return iconFile; }
  TFileItem* AsFile() override { return this; }
  bool SamePath(const std::string& path) const { return path == path_; }

  const std::string& path() const { return path_; }
  std::uint64_t last_write() const { return last_write_; }
  void set_last_write(std::uint64_t time) { last_write_ = time; }

 private:
  std::string path_;
  std::uint64_t last_write_ = 0;
};

class TScriptItem : public TTreeNode {
 public:
  TScriptItem(TTree& tree, TFileItem* file, Declaration decl);
  std::string Text() const override { return decl_.display; }
  void Activate() override;
  bool InfoText(std::string& out) const override;
  bool BelongsToFile(const TFileItem* file) const override { return file == file_; }
  bool Bold() const override { return bold_; }
  TScriptItem* AsDeclaration() override { return this; }

  const std::string& Name() const { return decl_.name; }
  int line() const { return decl_.line; }
  DeclKind kind() const { return decl_.kind; }
  TFileItem* file() const { return file_; }

 private:
  TFileItem* file_;
  Declaration decl_;
  bool bold_;
};

class TActionItem : public TScriptItem {
 public:
  using TScriptItem::TScriptItem;
  int Icon() const override { return iconAction; }
};

class TFunctionItem : public TScriptItem {
 public:
  using TScriptItem::TScriptItem;
  int Icon() const override { return iconFunction; }
};

class TVarItem : public TScriptItem {
 public:
  using TScriptItem::TScriptItem;
  int Icon() const override { return iconVar; }
};

class TProject : public TTreeNode {
 public:
  TProject(TTree& tree, std::string name) : TTreeNode(tree), name_(std::move(name)) {}
  std::string Text() const override { return name_; }
  void Properties() override;
  bool Delete(bool skip_confirmation) override;
  int Icon() const override { return iconProject; }
  TProject* AsProject() override { return this; }

  TFolderItem& action() const { return *action_; }
  TFolderItem& function() const { return *function_; }
  TFolderItem& var() const { return *var_; }
  TFolderItem& files() const { return *files_; }
  TFolderItem& CategoryFor(DeclKind kind) const;

  // Adds a file once per path and scans it; shows the scan message in the status
  // bar and, when not empty, in a message box. False when the path was listed.
  bool AddFile(const std::string& path, bool select);
  // Removes the file's declarations and scans it again; returns the message.
  std::string RescanFile(TFileItem& file);
  // Removes every declaration of the file from the three category folders.
  void RemoveDeclarations(const TFileItem& file);
  TFileItem* FindFile(const std::string& path) const;
  std::vector<TFileItem*> FileItems() const;
  // Every declaration below the three category folders, in tree order.
  std::vector<TScriptItem*> Declarations() const;

  const std::string& name() const { return name_; }
  const std::string& last_message() const { return last_message_; }

 private:
  friend class TTree;
  std::string Scan(TFileItem& file);

  std::string name_;
  TFolderItem* action_ = nullptr;
  TFolderItem* function_ = nullptr;
  TFolderItem* var_ = nullptr;
  TFolderItem* files_ = nullptr;
  std::string last_message_;
};

class TProcessStarter;

class TTree {
 public:
  TTree(TTreeUi& ui, TReservedNames reserved, TProcessStarter* starter = nullptr);
  ~TTree();
  TTree(const TTree&) = delete;
  TTree& operator=(const TTree&) = delete;

  TTreeUi& ui() const { return ui_; }
  const TReservedNames& reserved() const { return reserved_; }
  TEditorSettings& editor() { return editor_; }
  const TEditorSettings& editor() const { return editor_; }

  const std::vector<std::unique_ptr<TTreeNode>>& roots() const { return roots_; }
  std::vector<TProject*> Projects() const;

  // A project named "Default" with its four folders, appended and selected.
  TProject& NewProject(const std::string& name = "Default", bool select = true);
  // The project that holds the node (walking up).
  static TProject* ProjectOf(TTreeNode* node);
  TProject* CurrentProject() const { return ProjectOf(selected_); }

  TTreeNode* selected() const { return selected_; }
  void Select(TTreeNode& node);
  // The window's own selection change, not told back to it.
  void SetSelected(TTreeNode* node) { selected_ = node; }

  // The folder-creation command on a node: the first folder from the node up
  // gets a new user folder named through the dialog.
  TUserFolder* CreateFolderAt(TTreeNode& node);
  // Whether a declaration may be dropped on a folder: inside the category of
  // its own folder, and not that folder.
  static bool CanDrop(TScriptItem& item, TFolderItem& target);
  // Moves a declaration and its name to another folder of its category.
  bool MoveDeclaration(TScriptItem& item, TFolderItem& target);
  // Starts the editor; a failure is shown with the error title.
  void StartEditor(const std::string& file, int line);

  // Structure changes, told to the window. A null parent is the root.
  TTreeNode& Append(TTreeNode* parent, std::unique_ptr<TTreeNode> node);
  // Among the parent's children by text, ASCII case ignored, after equal ones.
  TTreeNode& InsertSorted(TTreeNode& parent, std::unique_ptr<TTreeNode> node);
  std::unique_ptr<TTreeNode> Detach(TTreeNode& node);
  void Destroy(TTreeNode& node) { Detach(node); }
  void SortChildren(TTreeNode& parent, bool recursive);
  void Changed(TTreeNode& node) { ui_.NodeChanged(node); }
  void DestroyAll();

 private:
  TTreeUi& ui_;
  TReservedNames reserved_;
  TProcessStarter* starter_;
  TEditorSettings editor_;
  std::vector<std::unique_ptr<TTreeNode>>& ChildrenOf(TTreeNode* parent) {
    return parent ? parent->children_ : roots_;
  }
  void Sort(std::vector<std::unique_ptr<TTreeNode>>& nodes);

  std::vector<std::unique_ptr<TTreeNode>> roots_;
  TTreeNode* selected_ = nullptr;
};

}  // namespace sprigwell
