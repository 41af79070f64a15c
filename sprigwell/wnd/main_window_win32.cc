/*
 * Builds and runs the main window: a status bar above a tree view that shows the project tree,
 * with an image list, file drop, a background painter and drag-and-drop of declarations between
 * folders. The TTree model calls back through the TTreeUi methods at the end, which mirror its
 * nodes into the control and give each project node a ProjectWatcher. Watchers post kWatchMessage
 * with their serial, and CheckChanges rescans that project's changed files. The busy_ counter is
 * raised around every modal loop and drag, and while it is above zero those notifications are
 * queued in deferred_ and replayed from OnMessage. Settings and window placement are loaded in
 * OnCreate and saved in OnDestroy.
 */
#include "main_window_win32.h"

#include <commdlg.h>
#include <shellapi.h>
#include <shlwapi.h>

#include "dialogs_win32.h"
#include "dpi_win32.h"
#include "platform.h"
#include "resource.h"
#include "system_win32.h"
#include "texts.h"
#include "watch.h"

namespace sprigwell {
namespace {

// Subclass id of the tree view; SetWindowSubclass and both RemoveWindowSubclass calls must pass
// the same id together with TreeProc.
constexpr UINT_PTR kTreeSubclass = 1;
constexpr int kStatusWidthMax = 1024;  // pixels considered when the status text is fitted

int Scale(int pixels) { return winkit::Scale(pixels, winkit::DpiOf(nullptr)); }

// A long text cut in its middle first, on character boundaries, so the shell's
// compaction (which works in a MAX_PATH buffer) gets a text it can hold.
std::string Shortened(const std::string& text) {
  // For a long single-byte text of 400 characters, the result is 120 head characters, "...", and
  // the last 130: 253 characters, below MAX_PATH.
  constexpr std::size_t kHead = 120, kTail = 130;
  // Texts shorter than MAX_PATH already fit the compaction buffer and are returned unchanged.
  if (text.size() < MAX_PATH) return text;
  std::size_t head = 0;
  while (head < kHead) head += IsDBCSLeadByteEx(932, static_cast<BYTE>(text[head])) ? 2 : 1;
  std::size_t tail = head;
  while (text.size() - tail > kTail) tail += IsDBCSLeadByteEx(932, static_cast<BYTE>(text[tail])) ? 2 : 1;
  return text.substr(0, head) + "..." + text.substr(tail);
}

}  // namespace

// With no starter in the options, the window creates and owns a CreateProcessStarter, so
// options_.starter is never null afterwards.
MainWindow::MainWindow(MainWindowOptions options)
    : options_(std::move(options)), painter_(std::make_unique<TreePainter>()) {
  InitializeCriticalSection(&lock_);
  if (!options_.starter) {
    own_starter_ = std::make_unique<CreateProcessStarter>();
    options_.starter = own_starter_.get();
  }
}

// The window is destroyed here if it still exists, so OnDestroy runs before the image list and the
// critical section go away.
MainWindow::~MainWindow() {
  if (hwnd()) DestroyWindow(hwnd());
  if (icons_) ImageList_Destroy(icons_);
  DeleteCriticalSection(&lock_);
}

// Returns null when the class cannot be registered or the window cannot be created; otherwise the
// window is shown with the caller's show command.
HWND MainWindow::Create(HINSTANCE instance, int show) {
  winkit::WindowClass options;
  options.icon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_PROJECT));
  options.menu = MAKEINTRESOURCEA(IDR_MAIN_MENU);
  if (!RegisterWindowClass(instance, kMainClass, options)) return nullptr;
  RegisterDialogClasses(instance);
  HWND hwnd = Window::Create(instance, kMainClass, texts::kTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
  if (!hwnd) return nullptr;
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);
  return hwnd;
}

LRESULT MainWindow::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  // The instance property is set at the first creation message and removed at the last message, so
  // it exists for the whole life of the window.
  if (message == WM_NCCREATE) SetPropA(hwnd(), kInstanceProp, this);
  if (message == WM_NCDESTROY) RemovePropA(hwnd(), kInstanceProp);
  const LRESULT result = Handle(message, wparam, lparam);
  // Watcher notifications queued while busy_ was raised are replayed once the outermost modal loop
  // has returned. WM_NCDESTROY is excluded because the tree and its watchers are already gone by
  // then.
  if (busy_ == 0 && !deferred_.empty() && hwnd() && message != WM_NCDESTROY) {
    std::vector<WPARAM> deferred;
    // The queue is swapped out first, so a serial deferred again during the replay goes into a
    // fresh list rather than the one being iterated.
    deferred.swap(deferred_);
    for (WPARAM serial : deferred) CheckChanges(serial);
  }
  return result;
}

LRESULT CALLBACK MainWindow::TreeProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                      DWORD_PTR data) {
  // The reference data is the MainWindow pointer passed to SetWindowSubclass in OnCreate.
  auto* self = reinterpret_cast<MainWindow*>(data);
  // Dropped files go to the main window.
  if (self->drop_ && self->drop_->HandleMessage(message, wparam, lparam)) return 0;
  switch (message) {
    case WM_ERASEBKGND:
      // Returning 1 tells the tree the background is erased, so the painter's image is not wiped
      // by the default erase.
      if (self->painter_->Erase(reinterpret_cast<HDC>(wparam))) return 1;
      break;
    // The subclass is removed on the control's last message, then the message still goes on to
    // DefSubclassProc.
    case WM_NCDESTROY: RemoveWindowSubclass(hwnd, TreeProc, kTreeSubclass); break;
  }
  return DefSubclassProc(hwnd, message, wparam, lparam);
}

LRESULT MainWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CREATE: OnCreate(); return 0;
    case WM_DESTROY: OnDestroy(); return 0;
    case WM_SIZE: Layout(); return 0;
    case WM_SETFOCUS: SetFocus(control_.hwnd()); return 0;
    case WM_COMMAND: OnCommand(LOWORD(wparam)); return 0;
    case WM_NOTIFY: return OnNotify(*reinterpret_cast<NMHDR*>(lparam));
    case WM_MOUSEMOVE:
      // Coordinates are cast through short so positions left of or above the client area stay
      // negative while the mouse is captured.
      if (dragged_) DragTo(POINT{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))});
      return 0;
    case WM_LBUTTONUP:
      if (dragged_) EndDrag();
      return 0;
    case WM_CAPTURECHANGED:
      // lparam names the window that gains capture; if another window takes it, the drag ends,
      // because no button-up will arrive here.
      if (dragged_ && reinterpret_cast<HWND>(lparam) != hwnd()) EndDrag();
      return 0;
    case kWatchMessage: CheckChanges(wparam); return 0;
    // Posted by FilesChanged; the set is swapped empty first, so a FilesChanged call during these
    // updates posts a new message. Projects whose watcher has been removed are skipped.
    case kFoldersMessage: {
      std::set<TProject*> stale;
      stale.swap(stale_folders_);
      for (TProject* project : stale) {
        auto it = watchers_.find(project);
        if (it != watchers_.end()) it->second->SetFolders(sprigwell::WatchedFolders(*project));
      }
      return 0;
    }
  }
  return Window::OnMessage(message, wparam, lparam);
}

void MainWindow::OnCreate() {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd(), GWLP_HINSTANCE));
  accelerators_ = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_ACCELERATORS));
  // An explicit ini path wins; otherwise the path is derived from the program's own path.
  const std::string ini = options_.ini.empty() ? IniPathFor(ProgramPath()) : options_.ini;
  // The model is built before any control exists, because creating the tree view and loading
  // settings can already call back into the TTreeUi methods.
  tree_ = std::make_unique<TTree>(*this, LoadReservedNames(ini), options_.starter);
  SetWindowTextA(hwnd(), (std::string(texts::kTitle) + VersionText(OwnVersion())).c_str());

  status_ = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, hwnd(),
                            reinterpret_cast<HMENU>(IDC_STATUS), instance, nullptr);
  SendMessageA(status_, SB_SIMPLE, TRUE, 0);

  HWND tree = CreateWindowExA(WS_EX_CLIENTEDGE, WC_TREEVIEWA, "",
                              WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                  TVS_SHOWSELALWAYS,
                              0, 0, 0, 0, hwnd(), reinterpret_cast<HMENU>(IDC_TREE), instance, nullptr);
  control_.Attach(tree);
  const int size = Scale(16);
  icons_ = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 9, 0);
  // The order of this list fixes the image index of each icon, so index 0 is IDI_PROJECT and 8 is
  // IDI_COLLAPSED.
  for (int id : {IDI_PROJECT, IDI_ACTION, IDI_FUNCTION, IDI_VARIABLE, IDI_FILE, IDI_FOLDER, IDI_OPEN_FOLDER,
                 IDI_EXPANDED, IDI_COLLAPSED}) {
    HICON icon = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(id), IMAGE_ICON, size, size, 0));
    ImageList_AddIcon(icons_, icon);
    // The image list keeps its own copy of the icon, so the loaded handle is freed straight away.
    if (icon) DestroyIcon(icon);
  }
  TreeView_SetImageList(tree, icons_, TVSIL_NORMAL);
  drop_ = std::make_unique<winkit::FileDrop>(tree, [this](std::vector<std::string> paths, POINT) {
    AddDroppedFiles(paths);
  });
  SetWindowSubclass(tree, TreeProc, kTreeSubclass, reinterpret_cast<DWORD_PTR>(this));
  painter_->Attach(tree);

  // The window is first centred at 400 by 300 scaled pixels; RestorePlacement below replaces that
  // with saved values where they exist.
  const int width = Scale(400), height = Scale(300);
  SetWindowPos(hwnd(), nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
               (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOZORDER);

  store_ = OpenRegistryStore(kSettingsBase);
  // Redraw stays off while LoadAll inserts the saved nodes, so the tree is painted once at the end
  // rather than after each insertion.
  SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
  LoadAll(*store_, *tree_, settings_, options_.settings_key);
  SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
  RestorePlacement();
  painter_->SetImage(settings_.bk_image);
  if (!tree_->roots().empty()) tree_->Select(*tree_->roots().front());
  SetFocus(tree);
}

void MainWindow::RestorePlacement() {
  const TWindowPlacement& w = settings_.window;
  RECT r;
  GetWindowRect(hwnd(), &r);
  // A saved position is used only when both coordinates exist and lie below the screen width and
  // height; otherwise the centred position stays.
  if (w.x && w.y && *w.x < GetSystemMetrics(SM_CXSCREEN) && *w.y < GetSystemMetrics(SM_CYSCREEN)) {
    OffsetRect(&r, *w.x - r.left, *w.y - r.top);
  }
  // A saved size applies only when both width and height exist; it is added to the current left
  // and top.
  if (w.width && w.height) {
    r.right = r.left + static_cast<LONG>(*w.width);
    r.bottom = r.top + static_cast<LONG>(*w.height);
  }
  SetWindowPos(hwnd(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
}

void MainWindow::OnDestroy() {
  // Watchers go first, so no more change notifications arrive while the tree is torn down.
  watchers_.clear();
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (GetWindowPlacement(hwnd(), &placement)) {
    // The normal position is saved, so a window closed while minimised or maximised reopens at its
    // restored bounds.
    const RECT& r = placement.rcNormalPosition;
    settings_.window = TWindowPlacement{r.left, r.top, static_cast<std::uint32_t>(r.right - r.left),
                                        static_cast<std::uint32_t>(r.bottom - r.top)};
  } else {
    RECT r;
    GetWindowRect(hwnd(), &r);
    // Without a placement, only the position is kept and the size is left empty, so
    // RestorePlacement keeps its default size.
    settings_.window = TWindowPlacement{r.left, r.top, std::nullopt, std::nullopt};
  }
  settings_.bk_image = painter_->image();
  // Saving happens before DestroyAll, while the tree still holds every node.
  if (store_ && tree_) SaveAll(*store_, *tree_, settings_, options_.settings_key);
  drop_.reset();
  painter_->Detach();
  RemoveWindowSubclass(control_.hwnd(), TreeProc, kTreeSubclass);
  // closing_ is set before DestroyAll, so NodeRemoving leaves the control and the watchers alone
  // and selection changes are ignored.
  closing_ = true;
  control_.Forget();
  if (tree_) tree_->DestroyAll();
  if (accelerators_) DestroyAcceleratorTable(accelerators_);
  accelerators_ = nullptr;
  if (options_.quit_on_close) PostQuitMessage(0);
}

void MainWindow::Layout() {
  RECT client, bar;
  GetClientRect(hwnd(), &client);
  // The status bar sizes and places itself on WM_SIZE; its new height is then read back from its
  // window rectangle.
  SendMessageA(status_, WM_SIZE, 0, 0);
  GetWindowRect(status_, &bar);
  // The tree gets the full width and the client height minus the status bar.
  MoveWindow(control_.hwnd(), 0, 0, client.right, client.bottom - (bar.bottom - bar.top), TRUE);
  FitStatus();
}

void MainWindow::FitStatus() {
  if (!status_) return;
  RECT r;
  GetClientRect(status_, &r);
  std::string text = Shortened(status_text_);
  // The buffer is padded with NULs to at least MAX_PATH plus one byte, the room PathCompactPathA
  // works in. c_str later stops at the first NUL, so the padding is never shown.
  text.resize(std::max<std::size_t>(text.size(), MAX_PATH) + 1, '\0');
  HDC dc = GetDC(status_);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(status_, WM_GETFONT, 0, 0)));
  // Scale(24) leaves room for the size grip, and the width is capped at kStatusWidthMax.
  const int width = std::min<int>(r.right - Scale(24), kStatusWidthMax);
  if (!status_text_.empty() && width > 0) PathCompactPathA(dc, text.data(), static_cast<UINT>(width));
  SelectObject(dc, old);
  ReleaseDC(status_, dc);
  SendMessageA(status_, SB_SETTEXTA, SB_SIMPLEID, reinterpret_cast<LPARAM>(text.c_str()));
}

void MainWindow::OnCommand(int id) {
  TTreeNode* selected = tree_->selected();
  switch (id) {
    case IDM_EXIT: SendMessageA(hwnd(), WM_CLOSE, 0, 0); break;
    case IDM_FIND: Find(); break;
    case IDM_PROPERTIES:
      if (selected) selected->Properties();
      break;
    case IDM_BACKGROUND: painter_->Choose(hwnd()); break;
    case IDM_NO_BACKGROUND: painter_->Remove(); break;
    case IDM_ADD_FILES: AddFilesDialog(); break;
    case IDM_NEW_FOLDER:
      if (selected) tree_->CreateFolderAt(*selected);
      break;
    case IDM_NEW_PROJECT: tree_->NewProject(); break;
    case IDM_EDITOR_SETTINGS:
      // busy_ is raised around the dialog so watcher notifications arriving during its modal loop
      // are queued rather than handled.
      ++busy_;
      EditorSettingsDialog(hwnd(), tree_->editor());
      --busy_;
      break;
    default: break;  // the sort order and project settings do nothing
  }
}

LRESULT MainWindow::OnNotify(NMHDR& header) {
  if (header.idFrom != IDC_TREE || !tree_) return 0;
  TTreeNode* selected = tree_->selected();
  switch (header.code) {
    case NM_DBLCLK:
      if (selected) selected->Activate();
      return 0;
    case TVN_KEYDOWN: {
      const WORD key = reinterpret_cast<NMTVKEYDOWN&>(header).wVKey;
      if (key == VK_RETURN && selected) selected->Activate();
      // Delete is called with false on every Delete key press.
      if (key == VK_DELETE && selected) selected->Delete(false);
      return 0;
    }
    case TVN_SELCHANGEDA:
    case TVN_SELCHANGEDW: {
      if (closing_) return 0;
      TTreeNode* node = reinterpret_cast<TTreeNode*>(reinterpret_cast<NMTREEVIEWA&>(header).itemNew.lParam);
      tree_->SetSelected(node);
      std::string info;
      if (!node || !node->InfoText(info)) info.clear();
      // The info text is cut to 259 characters before it reaches the status bar.
      if (info.size() > 259) info.resize(259);
      SetStatus(info);
      return 0;
    }
    // Returning TRUE stops the tree's default right-click handling.
    case NM_RCLICK: ViewMenu(); return TRUE;
    case TVN_BEGINDRAGA:
    case TVN_BEGINDRAGW: {
      const NMTREEVIEWA& view = reinterpret_cast<NMTREEVIEWA&>(header);
      BeginDrag(reinterpret_cast<TTreeNode*>(view.itemNew.lParam), view.ptDrag);
      return 0;
    }
    case TVN_ITEMEXPANDEDA:
    case TVN_ITEMEXPANDEDW: painter_->Expanded(); return 0;
    case NM_CUSTOMDRAW:
      // When the painter gives no value, the control draws the item itself.
      if (auto result = painter_->CustomDraw(reinterpret_cast<NMTVCUSTOMDRAW&>(header))) return *result;
      return CDRF_DODEFAULT;
  }
  return 0;
}

void MainWindow::ViewMenu() {
  POINT at;
  GetCursorPos(&at);
  POINT client = at;
  ScreenToClient(control_.hwnd(), &client);
  // The view menu appears only over empty space; a right click on a node shows nothing.
  if (control_.NodeAt(client)) return;
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd(), GWLP_HINSTANCE));
  HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(IDR_VIEW_MENU));
  if (!menu) return;
  ++busy_;
  // The main window owns the menu, so a chosen item reaches OnCommand as WM_COMMAND.
  TrackPopupMenu(GetSubMenu(menu, 0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd(), nullptr);
  --busy_;
  DestroyMenu(menu);
}

void MainWindow::AddDroppedFiles(const std::vector<std::string>& dropped) {
  std::vector<std::string> paths;
  for (const std::string& path : dropped) {
    // Empty paths and paths of MAX_PATH characters or more are dropped; files go to the current
    // project, and nothing happens without one.
    if (!path.empty() && path.size() < MAX_PATH) paths.push_back(path);
  }
  TProject* project = tree_->CurrentProject();
  if (!project) return;
  AddFiles(*project, paths);
}

void MainWindow::AddFiles(TProject& project, const std::vector<std::string>& paths) {
  HWND tree = control_.hwnd();
  SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
  for (const std::string& path : paths) project.AddFile(path, true);
  SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
  // The whole tree is repainted once, since redraw was off while the files were added.
  InvalidateRect(tree, nullptr, TRUE);
}

void MainWindow::AddFilesDialog() {
  TProject* project = tree_->CurrentProject();
  if (!project) return;
  std::vector<char> buffer(65536, '\0');
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = hwnd();
  ofn.lpstrFilter = texts::kAddFilesFilter;
  ofn.lpstrFile = buffer.data();
  ofn.nMaxFile = static_cast<DWORD>(buffer.size());
  ofn.lpstrTitle = texts::kAddFilesTitle;
  ofn.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  ++busy_;
  const BOOL chosen = GetOpenFileNameA(&ofn);
  --busy_;
  if (!chosen) return;
  std::vector<std::string> names;
  // Explorer multi-select fills the buffer with NUL-separated names ending in two NULs. For
  // "C:\a", "x.txt", "y.txt", the first name is the folder and the rest are file names; one name
  // alone is a full path.
  for (const char* p = buffer.data(); *p; p += names.back().size() + 1) names.emplace_back(p);
  std::vector<std::string> paths;
  if (names.size() == 1) paths = names;
  // With the example above this yields C:\a\x.txt and C:\a\y.txt.
  for (std::size_t i = 1; i < names.size(); ++i) paths.push_back(names[0] + "\\" + names[i]);
  AddFiles(*project, paths);
  // After adding, the children of the three declaration categories are sorted.
  for (TFolderItem* category : {&project->action(), &project->function(), &project->var()}) {
    category->SortChildren(true);
  }
}

void MainWindow::Find() {
  TProject* project = tree_->CurrentProject();
  if (!project) {
    MessageBeep(MB_OK);
    return;
  }
  EnterCriticalSection(&lock_);
  // The declaration list is copied under the lock that CheckChanges also holds while rescanning.
  const std::vector<TScriptItem*> items = project->Declarations();
  LeaveCriticalSection(&lock_);
  ++busy_;
  TScriptItem* chosen = FindDialog(hwnd(), items, settings_.find);
  --busy_;
  if (chosen) chosen->Activate();
}

void MainWindow::BeginDrag(TTreeNode* node, POINT at) {
  TScriptItem* item = node ? node->AsDeclaration() : nullptr;
  // Only declarations can be dragged, and a second drag is ignored while one is under way.
  if (!item || dragged_) return;
  HWND tree = control_.hwnd();
  dragged_ = item;
  drop_target_ = nullptr;
  // busy_ stays raised until EndDrag, so file rescans wait for the drag to finish.
  ++busy_;
  drag_image_ = TreeView_CreateDragImage(tree, control_.ItemOf(item));
  if (drag_image_) {
    ImageList_BeginDrag(drag_image_, 0, 0, 0);
    ImageList_DragEnter(tree, at.x, at.y);
  }
  ShowCursor(FALSE);
  // Capture goes to the main window, so mouse moves and the button release arrive in Handle in its
  // client coordinates.
  SetCapture(hwnd());
}

void MainWindow::DragTo(POINT client) {
  HWND tree = control_.hwnd();
  // Points from the main window's client area are mapped into the tree's coordinates before
  // hit-testing.
  MapWindowPoints(hwnd(), tree, &client, 1);
  if (drag_image_) ImageList_DragMove(client.x, client.y);
  TTreeNode* node = control_.NodeAt(client);
  TFolderItem* folder = node ? node->AsFolder() : nullptr;
  // The highlight changes only when the cursor reaches a new folder that CanDrop accepts;
  // elsewhere drop_target_ keeps the last accepted folder, and the release moves the item there.
  if (!folder || folder == drop_target_ || !TTree::CanDrop(*dragged_, *folder)) return;
  // The drag image is hidden while the drop highlight is repainted, and shown again afterwards.
  ImageList_DragShowNolock(FALSE);
  TreeView_SelectDropTarget(tree, control_.ItemOf(folder));
  ImageList_DragShowNolock(TRUE);
  drop_target_ = folder;
}

void MainWindow::EndDrag() {
  TScriptItem* item = dragged_;
  TFolderItem* target = drop_target_;
  // The drag state is cleared before ReleaseCapture, whose WM_CAPTURECHANGED would otherwise call
  // EndDrag a second time.
  dragged_ = nullptr;
  drop_target_ = nullptr;
  HWND tree = control_.hwnd();
  if (drag_image_) {
    ImageList_DragLeave(tree);
    ImageList_EndDrag();
    ImageList_Destroy(drag_image_);
    drag_image_ = nullptr;
  }
  ShowCursor(TRUE);
  ReleaseCapture();
  TreeView_SelectDropTarget(tree, nullptr);
  // Matches the increment in BeginDrag; the move runs only after the drag is fully torn down.
  --busy_;
  if (target) tree_->MoveDeclaration(*item, *target);
}

void MainWindow::CheckChanges(WPARAM serial) {
  TProject* project = nullptr;
  ProjectWatcher* watcher = nullptr;
  for (auto& [p, w] : watchers_) {
    // Serials are matched by a linear search; a serial whose watcher has already been removed
    // finds nothing and is ignored.
    if (w->serial() == serial) project = p, watcher = w.get();
  }
  if (!watcher) return;
  if (busy_ > 0) {
    // While a modal loop or drag is active, the serial is queued for OnMessage to replay later.
    deferred_.push_back(serial);
    return;
  }
  EnterCriticalSection(&lock_);
  SendMessageA(control_.hwnd(), WM_SETREDRAW, FALSE, 0);
  const std::vector<TRescan> done = RescanChangedFiles(*project);
  SendMessageA(control_.hwnd(), WM_SETREDRAW, TRUE, 0);
  LeaveCriticalSection(&lock_);
  for (const TRescan& rescan : done) {
    // One beep is sounded for each rescan that returned a message.
    if (!rescan.message.empty()) MessageBeep(MB_ICONQUESTION);
  }
  InvalidateRect(control_.hwnd(), nullptr, TRUE);
  // Done is called last, after the rescan and repaint.
  watcher->Done();
}

long MainWindow::WatchedFolders(TProject& project) const {
  auto it = watchers_.find(&project);
  // Returns -1 for a project without a watcher.
  return it == watchers_.end() ? -1 : static_cast<long>(it->second->watched());
}

// --- TTreeUi ---

bool MainWindow::Confirm(const std::string& text) {
  ++busy_;
  const bool ok = MessageBoxA(hwnd(), text.c_str(), texts::kConfirmTitle, MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
  --busy_;
  return ok;
}

std::optional<std::string> MainWindow::AskName(const std::string& caption, const std::string& label,
                                               const std::string& initial) {
  ++busy_;
  std::optional<std::string> name = AskNameDialog(hwnd(), caption, label, initial);
  --busy_;
  return name;
}

void MainWindow::ShowError(const std::string& text) {
  ++busy_;
  MessageBoxA(hwnd(), text.c_str(), texts::kErrorTitle, MB_OK | MB_ICONERROR);
  --busy_;
}

void MainWindow::ShowEditorError(const std::string& text) {
  ++busy_;
  // Unlike ShowError, this box has no owner window.
  MessageBoxA(nullptr, text.c_str(), texts::kErrorTitle, MB_OK | MB_ICONERROR);
  --busy_;
}

void MainWindow::SetStatus(const std::string& text) {
  status_text_ = text;
  FitStatus();
}

void MainWindow::NodeInserted(TTreeNode& node) {
  control_.Insert(node);
  // Only project nodes get a watcher, and only while the window exists and is not closing. Each
  // one gets the next serial, so serials are not reused; an existing watcher for the same project
  // is replaced.
  if (TProject* project = node.AsProject(); project && !closing_ && hwnd()) {
    watchers_[project] = std::make_unique<ProjectWatcher>(hwnd(), kWatchMessage, next_serial_++);
  }
}

void MainWindow::NodeRemoving(TTreeNode& node) {
  // While closing, the control and watchers are left alone, since the window is taking them down
  // as a whole.
  if (closing_) return;
  if (TProject* project = node.AsProject()) {
    watchers_.erase(project);
    stale_folders_.erase(project);
  }
  control_.Remove(node);
}

void MainWindow::ChildrenReordered(TTreeNode& parent) {
  if (!closing_) control_.Reorder(parent);
}

void MainWindow::NodeChanged(TTreeNode& node) { control_.Update(node); }
void MainWindow::NodeSelected(TTreeNode& node) { control_.Select(node); }
void MainWindow::NodeExpanded(TTreeNode& node) { control_.Expand(node); }

void MainWindow::FilesChanged(TProject& project) {
  auto it = watchers_.find(&project);
  // Projects without a watcher are ignored.
  if (it == watchers_.end()) return;
  // Told once the current message is handled, so that a drop of many files
  // rebuilds the wait list once.
  if (stale_folders_.empty()) PostMessageA(hwnd(), kFoldersMessage, 0, 0);
  stale_folders_.insert(&project);
}

}  // namespace sprigwell
