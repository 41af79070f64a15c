// The browser's main window: the project tree, the status bar, menus, dialogs,
// dropped files, dragged declarations and the projects' watch threads.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "drop_target_win32.h"
#include "painter_win32.h"
#include "persist.h"
#include "tree.h"
#include "tree_control_win32.h"
#include "watcher_win32.h"
#include "window_win32.h"

namespace sprigwell {

inline constexpr char kMainClass[] = "Tsprigwell";
inline constexpr char kInstanceProp[] = "Quenby Instance Prop";
// A watch thread saw a change (wParam: the watcher's serial).
inline constexpr UINT kWatchMessage = WM_APP + 1;
// The file lists of projects changed: their watchers get the new folders.
inline constexpr UINT kFoldersMessage = WM_APP + 2;

struct MainWindowOptions {
  std::string settings_key = kSettingsKey;  // below HKCU\Software\Quenby\Lumet
  TProcessStarter* starter = nullptr;       // the editor starter (CreateProcess when null)
  std::string ini;                          // reserved names; the program's .ini when empty
  bool quit_on_close = true;                // ends the message loop when destroyed
};

class MainWindow : public winkit::Window, public TTreeUi {
 public:
  explicit MainWindow(MainWindowOptions options = {});
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Creates and shows the window; null on failure.
  HWND Create(HINSTANCE instance, int show);
  HWND tree_view() const { return control_.hwnd(); }
  HWND status_bar() const { return status_; }
  HACCEL accelerators() const { return accelerators_; }
  TTree& tree() { return *tree_; }
  const TreeControl& control() const { return control_; }
  const std::string& status_text() const { return status_text_; }
  // The painter the background picture puts in place (before Create).
  void SetPainter(std::unique_ptr<TreePainter> painter) { painter_ = std::move(painter); }
  TreePainter& painter() { return *painter_; }
  // The tree lock: held by the window thread while it changes or reads the tree
  // for a rescan or the find dialog, and by the painter while it draws.
  CRITICAL_SECTION& tree_lock() { return lock_; }
  // Folders the project's watch thread watches (for tests); -1 without a thread.
  long WatchedFolders(TProject& project) const;

  // TTreeUi
  bool Confirm(const std::string& text) override;
  std::optional<std::string> AskName(const std::string& caption, const std::string& label,
                                     const std::string& initial) override;
  void ShowError(const std::string& text) override;
  void ShowEditorError(const std::string& text) override;
  void SetStatus(const std::string& text) override;
  void NodeInserted(TTreeNode& node) override;
  void NodeRemoving(TTreeNode& node) override;
  void ChildrenReordered(TTreeNode& parent) override;
  void NodeChanged(TTreeNode& node) override;
  void NodeSelected(TTreeNode& node) override;
  void NodeExpanded(TTreeNode& node) override;
  void FilesChanged(TProject& project) override;

 private:
  static LRESULT CALLBACK TreeProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR);
  LRESULT OnMessage(UINT message, WPARAM wparam, LPARAM lparam) override;
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void OnCreate();
  void OnDestroy();
  void OnCommand(int id);
  LRESULT OnNotify(NMHDR& header);
  void Layout();
  void FitStatus();
  void RestorePlacement();
  void AddDroppedFiles(const std::vector<std::string>& dropped);
  void AddFilesDialog();
  void AddFiles(TProject& project, const std::vector<std::string>& paths);
  void Find();
  void ViewMenu();
  void BeginDrag(TTreeNode* node, POINT at);
  void DragTo(POINT client);
  void EndDrag();
  void CheckChanges(WPARAM serial);

  MainWindowOptions options_;
  std::unique_ptr<TProcessStarter> own_starter_;
  std::unique_ptr<TTree> tree_;
  std::unique_ptr<TSettingsStore> store_;
  std::unique_ptr<TreePainter> painter_;
  TSettings settings_;
  TreeControl control_;
  std::unique_ptr<winkit::FileDrop> drop_;
  HWND status_ = nullptr;
  HACCEL accelerators_ = nullptr;
  HIMAGELIST icons_ = nullptr;
  std::string status_text_;
  CRITICAL_SECTION lock_;
  bool closing_ = false;

  // Watch threads by project, and the projects by watcher serial.
  std::map<TProject*, std::unique_ptr<ProjectWatcher>> watchers_;
  WPARAM next_serial_ = 1;
  // Changes seen while a dialog or a drag holds references into the tree.
  int busy_ = 0;
  std::vector<WPARAM> deferred_;
  std::set<TProject*> stale_folders_;

  // Dragging a declaration.
  TScriptItem* dragged_ = nullptr;
  TFolderItem* drop_target_ = nullptr;
  HIMAGELIST drag_image_ = nullptr;
};

}  // namespace sprigwell
