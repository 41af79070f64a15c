// The main window in this process, driven with messages.
#include "main_window_win32.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "dialogs_win32.h"
#include "msgbox.h"
#include "recording_starter.h"
#include "resource.h"
#include "screenshot.h"
#include "texts.h"
#include "window_test_util.h"
#include "wintest.h"

namespace sprigwell {
namespace {

using wndtest::DialogWatch;
using wndtest::ItemAt;
using wndtest::ShownTree;

// Types into the find dialog's edit (from the watch thread) and waits until the
// dialog's filter timer has redrawn the list, at most 10 s.
void FilterFindList(HWND dialog, const char* text) {
  // Polls every 25 ms, at most 400 times (10 s), until the rows differ from those before typing.
  // Text that yields the same rows simply waits out the limit.
  HWND list = GetDlgItem(dialog, IDC_FIND_LIST);
  const std::vector<std::string> before = wintest::ListItems(list);
  wintest::SetText(GetDlgItem(dialog, IDC_FIND_EDIT), text);
  for (int i = 0; i < 400 && wintest::ListItems(list) == before; ++i) Sleep(25);
}

// The test window's settings key. SetUp and TearDown delete it, so each test starts from first-run
// settings.
constexpr char kKey[] = "sprigwell_window_test";
// The project ini names main as a reserved action and m_x as a reserved variable; the shown tree
// marks both with *.
constexpr char kIni[] = "[ReservedAction]\r\nmain\r\n[ReservedVar]\r\nm_x\r\n";
// Holds one action, two variables and one function, with CRLF line ends.
constexpr char kScript[] = "action main@(x){}\r\nint m_x;\r\nint count;\r\nfunction helper(){}\r\n";

// "%sが開けませんでした"
std::string CannotOpen(const std::string& path) { return path + "\x82\xAA\x8A\x4A\x82\xAF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD"; }

// Each test opens a MainWindow with its own settings key, a temporary ini and a RecordingStarter,
// whose recorded lines stand for editor launches, and drives the window with messages.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    wndtest::DeleteSettings(kKey);
    // The ini is written before Open, which passes its path in the options.
    dir_.Write("sprigwell.ini", kIni);
  }
  void TearDown() override {
    // Closing the window saves settings, as SettingsAreSavedAndRestored reads them after Close, so
    // the window goes before the key is deleted.
    window_.reset();
    wndtest::DeleteSettings(kKey);
  }
  MainWindow& Open() {
    MainWindowOptions options;
    options.settings_key = kKey;
    options.starter = &starter_;
    options.ini = dir_.path() + "sprigwell.ini";
    options.quit_on_close = false;
    window_ = std::make_unique<MainWindow>(options);
    EXPECT_NE(nullptr, window_->Create(GetModuleHandleA(nullptr), SW_SHOW));
    // Lets the messages queued during creation run before the test inspects the window.
    wintest::Pump();
    return *window_;
  }
  void Close() {
    DestroyWindow(window_->hwnd());
    window_.reset();
  }
  HWND hwnd() { return window_->hwnd(); }
  HWND tree() { return window_->tree_view(); }
  // Sends a menu command the way a menu pick does: notification code 0 and no control handle.
  void Command(int id) { SendMessageA(hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  std::string Shown() { return ShownTree(tree()); }
  void Select(const std::string& path) {
    HTREEITEM item = ItemAt(tree(), path);
    ASSERT_NE(nullptr, item) << path;
    TreeView_SelectItem(tree(), item);
  }
  // The folder-creation command, the name dialog answered with `name`.
  void NewFolder(const std::string& name) {
    // The watch answers the dialog from its own thread while Command blocks in the modal loop.
    DialogWatch dialog("FolderNameDlg", [&](HWND d) {
      wintest::SetText(GetDlgItem(d, IDC_NAME_EDIT), name);
      wndtest::PressButton(d, IDOK);
    });
    Command(IDM_NEW_FOLDER);
  }
  void Drop(const std::vector<std::string>& files) { wintest::DropFiles(tree(), files); }
  // Drags the declaration at `from` over each of `over` and lets go.
  void Drag(const std::string& from, const std::vector<std::string>& over) {
    HTREEITEM item = ItemAt(tree(), from);
    ASSERT_NE(nullptr, item) << from;
    NMTREEVIEWA notice{};
    // The begin-drag notice is built by hand, with the node pointer as lParam and the item's point
    // in tree coordinates.
    notice.hdr = NMHDR{tree(), IDC_TREE, static_cast<UINT>(TVN_BEGINDRAGA)};
    notice.itemNew.hItem = item;
    notice.itemNew.lParam = reinterpret_cast<LPARAM>(TreeControl::NodeOf(tree(), item));
    notice.ptDrag = wndtest::ItemPoint(tree(), item, tree());
    SendMessageA(hwnd(), WM_NOTIFY, IDC_TREE, reinterpret_cast<LPARAM>(&notice));
    POINT last{};
    for (const std::string& path : over) {
      HTREEITEM target = ItemAt(tree(), path);
      ASSERT_NE(nullptr, target) << path;
      // Later points are in main-window client coordinates, since the moves and the release are
      // sent to the main window.
      last = wndtest::ItemPoint(tree(), target, hwnd());
      SendMessageA(hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(last.x, last.y));
    }
    // The release happens at the last point, which is (0, 0) when the list is empty.
    SendMessageA(hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(last.x, last.y));
  }

  RecordingStarter starter_;
  wintest::TempFolder dir_;
  std::unique_ptr<MainWindow> window_;
};

TEST_F(MainWindowTest, FirstStartMenusAndAccelerators) {
  MainWindow& w = Open();
  // A first start shows one project with its four category folders, all empty.
  EXPECT_EQ("Default <0,0>\n  Action <5,6>\n  Function <5,6>\n  Var <5,6>\n  File <5,6>\n", Shown());
  EXPECT_EQ("Tsprigwell", wintest::ClassOf(hwnd()));
  EXPECT_EQ(std::string(texts::kTitle) + "1.00 Release1", wintest::Text(hwnd()));
  // The window finds its MainWindow through a window property.
  EXPECT_EQ(&w, GetPropA(hwnd(), kInstanceProp));
  EXPECT_EQ(tree(), GetDlgItem(hwnd(), IDC_TREE));
  EXPECT_EQ(w.status_bar(), GetDlgItem(hwnd(), IDC_STATUS));
  EXPECT_EQ(tree(), GetFocus());
  EXPECT_EQ(TreeView_GetRoot(tree()), TreeView_GetSelection(tree()));

  // The tree fills the client area above the status bar.
  RECT client, tree_rect, bar;
  GetClientRect(hwnd(), &client);
  GetWindowRect(tree(), &tree_rect);
  GetWindowRect(w.status_bar(), &bar);
  EXPECT_EQ(client.right, tree_rect.right - tree_rect.left);
  // The client height is the tree height plus the status bar height, with the bar directly below
  // the tree.
  EXPECT_EQ(client.bottom, (tree_rect.bottom - tree_rect.top) + (bar.bottom - bar.top));
  EXPECT_EQ(tree_rect.bottom, bar.top);

  // Greyed and checked entries.
  HMENU menu = GetMenu(hwnd());
  EXPECT_TRUE(GetMenuState(menu, IDM_PROJECT_SETTINGS, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(GetMenuState(menu, IDM_SORT_BY_NAME, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(GetMenuState(GetSubMenu(menu, 2), 0, MF_BYPOSITION) & MF_GRAYED);
  for (int id : {IDM_EXIT, IDM_FIND, IDM_PROPERTIES, IDM_BACKGROUND, IDM_NO_BACKGROUND, IDM_ADD_FILES, IDM_NEW_FOLDER,
                 IDM_NEW_PROJECT, IDM_EDITOR_SETTINGS}) {
    EXPECT_FALSE(GetMenuState(menu, static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED) << id;
  }
  // The commands that do nothing leave the tree alone.
  const std::string before = Shown();
  for (int id : {IDM_SORT_BY_TYPE, IDM_SORT_BY_NAME, IDM_PROJECT_SETTINGS, IDM_BACKGROUND, IDM_NO_BACKGROUND}) Command(id);
  EXPECT_EQ(before, Shown());

  // Ctrl+N makes a new project and selects it; Ctrl+F opens the find dialog.
  BYTE keys[256], held[256];
  GetKeyboardState(keys);
  std::copy(std::begin(keys), std::end(keys), held);
  // 0x80 is the key-down bit, so TranslateAcceleratorA sees Ctrl as held without any real input.
  held[VK_CONTROL] = 0x80;
  SetKeyboardState(held);
  MSG key{tree(), WM_KEYDOWN, 'N', 0, 0, {}};
  // Ctrl+N runs the new-project command; its result is checked after the keyboard state has been
  // restored.
  EXPECT_TRUE(TranslateAcceleratorA(hwnd(), w.accelerators(), &key));
  {
    DialogWatch find("FindDlg", [](HWND dialog) { wndtest::PressButton(dialog, IDCANCEL); });
    MSG f{tree(), WM_KEYDOWN, 'F', 0, 0, {}};
    EXPECT_TRUE(TranslateAcceleratorA(hwnd(), w.accelerators(), &f));
    EXPECT_TRUE(find.seen());
  }
  // The real keyboard state is put back so that Ctrl is not left down for later tests.
  SetKeyboardState(keys);
  EXPECT_EQ(2u, w.tree().Projects().size());
  EXPECT_EQ(w.tree().Projects()[1], w.tree().selected());

  // Exit closes the window.
  Command(IDM_EXIT);
  EXPECT_FALSE(IsWindow(hwnd()));
}

TEST_F(MainWindowTest, DroppedFilesAreAddedAndScanned) {
  MainWindow& w = Open();
  const std::string a = dir_.Write("a.dde", kScript);
  const std::string b = dir_.Write("b.txt", "int other;\r\n");
  const std::string folder = dir_.path() + "sub";
  CreateDirectoryA(folder.c_str(), nullptr);
  // Each message box is answered with IDOK and recorded.
  wintest::BoxWatch boxes(IDOK);
  Drop({a, b, folder});
  // Only the folder fails to open and raises a box; both files are scanned, the .txt one included.
  ASSERT_EQ(1u, boxes.Seen().size());
  EXPECT_EQ(CannotOpen(folder), boxes.Seen()[0].text);
  EXPECT_EQ(texts::kErrorTitle, boxes.Seen()[0].title);
  EXPECT_EQ(wintest::BoxIcon::kError, boxes.Seen()[0].icon);
  // The same error text also goes to the status bar.
  EXPECT_EQ(CannotOpen(folder), w.status_text());
  EXPECT_EQ(
      "Default <0,0>\n"
      "  Action <5,6>\n    main@(x)* <1,1>\n"
      "  Function <5,6>\n    function helper() <2,2>\n"
      "  Var <5,6>\n    int m_x* <3,3>\n    int count <3,3>\n    int other <3,3>\n"
      "  File <5,6>\n    a.dde <4,4>\n    b.txt <4,4>\n    sub <4,4>\n",
      Shown());
  // The last dropped entry ends up selected, even though it is the one that failed.
  EXPECT_EQ(ItemAt(tree(), "Default/File/sub"), TreeView_GetSelection(tree()));

  // The status bar shows the selected node's info text.
  Select("Default/Var/int count");
  EXPECT_EQ("a.dde : 3", w.status_text());
  EXPECT_EQ("a.dde : 3", wndtest::StatusBarText(w.status_bar()));
  Select("Default/File/a.dde");
  // A file entry shows its full path, and a category folder shows nothing.
  EXPECT_EQ(a, w.status_text());
  Select("Default/Var");
  EXPECT_EQ("", w.status_text());
  Select("Default/Var/int m_x");
  // The screenshot goes into a build folder; on failure the error text is printed.
  std::string error;
  EXPECT_TRUE(wintest::SaveWindowPng(hwnd(), wintest::BuildSubdir("screenshots") + "sprigwell_window.png", &error))
      << error;

  // The same file again adds nothing.
  Drop({a});
  // Three file entries remain: a.dde, b.txt and the folder.
  EXPECT_EQ(3u, w.tree().Projects()[0]->FileItems().size());
}

TEST_F(MainWindowTest, DeclarationsAreDraggedIntoFoldersOfTheirCategory) {
  MainWindow& w = Open();
  Drop({dir_.Write("a.dde", "int alpha;\r\nint beta;\r\nfunction f(){}\r\n")});
  Select("Default/Var/int beta");
  {
    std::string caption, label;
    DialogWatch name("FolderNameDlg", [&](HWND dialog) {
      caption = wintest::Text(dialog);
      label = wintest::Text(GetDlgItem(dialog, IDC_NAME_LABEL));
      wintest::SetText(GetDlgItem(dialog, IDC_NAME_EDIT), "Mine");
      wndtest::PressButton(dialog, IDOK);
    });
    Command(IDM_NEW_FOLDER);
    EXPECT_EQ(texts::kNewFolderCaption, caption);
    EXPECT_EQ(texts::kNewFolderLabel, label);
  }
  const std::string start =
      "Default <0,0>\n  Action <5,6>\n  Function <5,6>\n    function f() <2,2>\n"
      "  Var <5,6>\n    Mine <5,6>\n    int alpha <3,3>\n    int beta <3,3>\n"
      "  File <5,6>\n    a.dde <4,4>\n";
  // The new folder sits under the selected declaration's category, listed before the declarations.
  ASSERT_EQ(start, Shown());

  // Over another category or the File folder: no target.
  Drag("Default/Var/int alpha", {"Default/Function", "Default/File", "Default/File/a.dde"});
  EXPECT_EQ(start, Shown());
  EXPECT_EQ(nullptr, TreeView_GetDropHilight(tree()));

  // Released over a declaration after a valid folder: into that folder.
  Drag("Default/Var/int alpha", {"Default/Var/Mine", "Default/Function", "Default/Var/int beta"});
  EXPECT_EQ(
      "Default <0,0>\n  Action <5,6>\n  Function <5,6>\n    function f() <2,2>\n"
      "  Var <5,6>\n    Mine <5,6>\n      int alpha <3,3>\n    int beta <3,3>\n"
      "  File <5,6>\n    a.dde <4,4>\n",
      Shown());
  // The moved declaration is selected in its new place.
  EXPECT_EQ(ItemAt(tree(), "Default/Var/Mine/int alpha"), TreeView_GetSelection(tree()));
  TProject& p = *w.tree().Projects()[0];
  // Folder membership is kept by declaration name.
  EXPECT_EQ(std::set<std::string>{"alpha"}, p.var().children()[0]->AsFolder()->members());

  // Its own folder is no target; the category folder is.
  Drag("Default/Var/Mine/int alpha", {"Default/Var/Mine"});
  // A drop on its own folder leaves the declaration in place and still selected.
  EXPECT_EQ(ItemAt(tree(), "Default/Var/Mine/int alpha"), TreeView_GetSelection(tree()));
  Drag("Default/Var/Mine/int alpha", {"Default/Var"});
  EXPECT_EQ(start, Shown());
  EXPECT_EQ(std::set<std::string>{"alpha"}, p.var().members());
  // Back in the category, the name leaves the folder's members and joins the category's.
  EXPECT_TRUE(p.var().children()[0]->AsFolder()->members().empty());

  // A folder cannot be dragged.
  Drag("Default/Var/Mine", {"Default/Action"});
  EXPECT_EQ(start, Shown());
}

TEST_F(MainWindowTest, DeleteAsksAndPropertiesRename) {
  MainWindow& w = Open();
  const std::string a = dir_.Write("a.dde", "int alpha;\r\n");
  Drop({a, dir_.Write("b.dde", "int beta;\r\n")});
  Select("Default/File/a.dde");
  {
    wintest::BoxWatch boxes(IDCANCEL);
    // The Delete key asks first; the box answered with Cancel keeps the entry.
    wintest::Key(tree(), VK_DELETE);
    ASSERT_EQ(1u, boxes.Seen().size());
    EXPECT_EQ(texts::kConfirmTitle, boxes.Seen()[0].title);
    EXPECT_EQ(Fill(texts::kDeleteFile, "a.dde"), boxes.Seen()[0].text);
    EXPECT_EQ(wintest::BoxIcon::kQuestion, boxes.Seen()[0].icon);
    EXPECT_TRUE(boxes.Seen()[0].Has(IDOK) && boxes.Seen()[0].Has(IDCANCEL));
  }
  EXPECT_NE(nullptr, ItemAt(tree(), "Default/File/a.dde"));
  {
    wintest::BoxWatch boxes(IDOK);
    wintest::Key(tree(), VK_DELETE);
    EXPECT_EQ(1u, boxes.Seen().size());
  }
  EXPECT_EQ(
      "Default <0,0>\n  Action <5,6>\n  Function <5,6>\n  Var <5,6>\n    int beta <3,3>\n"
      "  File <5,6>\n    b.dde <4,4>\n",
      Shown());
  // Both files lay in the same folder, so after a.dde is removed that one folder is still watched,
  // for b.dde.
  EXPECT_EQ(1, w.WatchedFolders(*w.tree().Projects()[0]));

  // Declarations and category folders cannot be deleted: no question.
  for (const char* path : {"Default/Var/int beta", "Default/Var", "Default/File"}) {
    Select(path);
    wintest::BoxWatch boxes(IDOK);
    wintest::Key(tree(), VK_DELETE);
    EXPECT_TRUE(boxes.Seen().empty()) << path;
  }

  // Properties on the project: the name dialog with its caption, label and name.
  Select("Default");
  {
    std::string caption, label, initial;
    DialogWatch name("FolderNameDlg", [&](HWND dialog) {
      caption = wintest::Text(dialog);
      label = wintest::Text(GetDlgItem(dialog, IDC_NAME_LABEL));
      initial = wintest::Text(GetDlgItem(dialog, IDC_NAME_EDIT));
      wintest::SetText(GetDlgItem(dialog, IDC_NAME_EDIT), "Scenes");
      wndtest::PressButton(dialog, IDOK);
    });
    Command(IDM_PROPERTIES);
    EXPECT_EQ(texts::kProjectCaption, caption);
    EXPECT_EQ(texts::kProjectLabel, label);
    EXPECT_EQ("Default", initial);
  }
  EXPECT_NE(nullptr, ItemAt(tree(), "Scenes/File/b.dde"));
  // Cancel keeps the name; a file entry has no properties.
  {
    DialogWatch name("FolderNameDlg", [&](HWND dialog) {
      wintest::SetText(GetDlgItem(dialog, IDC_NAME_EDIT), "Other");
      wndtest::PressButton(dialog, IDCANCEL);
    });
    Command(IDM_PROPERTIES);
    EXPECT_TRUE(name.seen());
  }
  EXPECT_NE(nullptr, ItemAt(tree(), "Scenes"));

  // Deleting the project leaves no current project: adding and finding do nothing.
  Select("Scenes");
  {
    wintest::BoxWatch boxes(IDOK);
    // With the project selected, the new-folder command asks nothing, so the only box seen is the
    // delete question.
    Command(IDM_NEW_FOLDER);  // the project is no folder: nothing is asked
    wintest::Key(tree(), VK_DELETE);
    ASSERT_EQ(1u, boxes.Seen().size());
    EXPECT_EQ(Fill(texts::kDeleteProject, "Scenes"), boxes.Seen()[0].text);
  }
  EXPECT_EQ("", Shown());
  EXPECT_TRUE(w.tree().Projects().empty());
  Drop({a});
  Command(IDM_FIND);
  Command(IDM_ADD_FILES);
  EXPECT_EQ("", Shown());
}


TEST_F(MainWindowTest, FindNarrowsCapsAndOpensTheChoice) {
  MainWindow& w = Open();
  std::string script;
  // 20 names start with abc and 19 with abd, which tests the 20-row cap from both sides.
  for (int i = 0; i < 20; ++i) script += "int abc" + std::to_string(i) + ";\r\n";
  for (int i = 0; i < 19; ++i) script += "int abd" + std::to_string(i) + ";\r\n";
  script += "function zzz(){}\r\n";
  const std::string a = dir_.Write("a.dde", script);
  Drop({a});
  // %j and %s in the options are checked through the recorded launch line.
  w.tree().editor().options = "%j %s";
  using Rows = std::vector<std::string>;
  const auto ints = [](const char* stem, std::vector<int> numbers) {
    Rows rows;
    for (int n : numbers) rows.push_back(std::string("int ") + stem + std::to_string(n));
    return rows;
  };
  Rows first, abc, abd, none, abd1;
  std::string edit_at_start;
  {
    DialogWatch find("FindDlg", [&](HWND dialog) {
      HWND list = GetDlgItem(dialog, IDC_FIND_LIST), edit = GetDlgItem(dialog, IDC_FIND_EDIT);
      first = wintest::ListItems(list);
      edit_at_start = wintest::Text(edit);
      const auto filter = [&](const char* text) {
        FilterFindList(dialog, text);
        return wintest::ListItems(list);
      };
      abc = filter("ABC");
      abd = filter("abd");
      none = filter("nothing");
      abd1 = filter("abd1");
      // Row 2 of the abd1 list is abd11, after abd1 and abd10.
      SendMessageA(list, LB_SETCURSEL, 2, 0);
      wndtest::PressButton(dialog, IDOK);
    });
    Command(IDM_FIND);
    ASSERT_TRUE(find.seen());
  }
  Rows all = ints("abc", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  Rows twenty = all;
  twenty.push_back(texts::kTooMany);
  // The unfiltered list holds the Function folder's declaration and 19 abc names, 20 declarations
  // in all; the marker row replaces the 20th abc name.
  Rows in_tree_order = all;  // the Function folder comes before Var
  in_tree_order.insert(in_tree_order.begin(), "function zzz()");
  in_tree_order.back() = texts::kTooMany;
  EXPECT_EQ(in_tree_order, first);  // every declaration, at most 20
  EXPECT_EQ("", edit_at_start);
  // Exactly 20 matches still get the marker row after them; 19 matches do not.
  EXPECT_EQ(twenty, abc);  // exactly 20 matches
  EXPECT_EQ(ints("abd", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}), abd);  // 19
  EXPECT_EQ(Rows{texts::kNotFound}, none);
  EXPECT_EQ(ints("abd", {1, 10, 11, 12, 13, 14, 15, 16, 17, 18}), abd1);
  // OK opens the chosen declaration ("abd11") and keeps the text.
  ASSERT_EQ(1u, starter_.lines.size());
  EXPECT_EQ("notepad.exe 32 " + a, starter_.lines[0]);

  // The saved text comes back in the edit; Cancel opens nothing and keeps the old text.
  std::string edit_again;
  {
    DialogWatch find("FindDlg", [&](HWND dialog) {
      edit_again = wintest::Text(GetDlgItem(dialog, IDC_FIND_EDIT));
      wintest::SetText(GetDlgItem(dialog, IDC_FIND_EDIT), "zzz");
      wndtest::PressButton(dialog, IDCANCEL);
    });
    Command(IDM_FIND);
  }
  EXPECT_EQ("abd1", edit_again);
  EXPECT_EQ(1u, starter_.lines.size());
  // "not found..." opens nothing.
  {
    DialogWatch find("FindDlg", [&](HWND dialog) {
      FilterFindList(dialog, "qqq");
      wndtest::PressButton(dialog, IDOK);
    });
    Command(IDM_FIND);
  }
  EXPECT_EQ(1u, starter_.lines.size());
  Close();
  HKEY key;
  // Closing saved the last typed text, qqq, even though that search found nothing.
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, (std::string("Software\\Quenby\\Lumet\\") + kKey).c_str(), 0,
                                         KEY_READ, &key));
  char find_text[64]{};
  DWORD size = sizeof find_text;
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "Find", nullptr, nullptr, reinterpret_cast<BYTE*>(find_text), &size));
  RegCloseKey(key);
  EXPECT_STREQ("qqq", find_text);
}

TEST_F(MainWindowTest, EditorSettingsAndActivation) {
  MainWindow& w = Open();
  const std::string a = dir_.Write("my file.dde", "int one;\r\n\r\nfunction two(){}\r\n");
  const std::string editor = dir_.Write("ed.exe", "");
  Drop({a});
  std::string help, path, options, dropped, folder_dropped;
  {
    DialogWatch settings("SelectEditerDlg", [&](HWND dialog) {
      help = wintest::Text(GetDlgItem(dialog, IDC_EDITOR_HELP));
      path = wintest::Text(GetDlgItem(dialog, IDC_EDITOR_PATH));
      options = wintest::Text(GetDlgItem(dialog, IDC_EDITOR_OPTIONS));
      HWND field = GetDlgItem(dialog, IDC_EDITOR_PATH);
      wintest::DropFiles(field, {editor});
      dropped = wintest::Text(field);
      // A dropped folder, here the temp folder with a trailing dot, is refused, so the field keeps
      // the editor dropped before it.
      wintest::DropFiles(field, {dir_.path() + "."});
      folder_dropped = wintest::Text(field);
      wintest::SetText(GetDlgItem(dialog, IDC_EDITOR_PATH), "C:\\My Tools\\ed.exe");
      wintest::SetText(GetDlgItem(dialog, IDC_EDITOR_OPTIONS), "/j%j %s");
      wndtest::PressButton(dialog, IDOK);
    });
    Command(IDM_EDITOR_SETTINGS);
    ASSERT_TRUE(settings.seen());
  }
  EXPECT_EQ(texts::kEditorHelp, help);
  // With no editor set yet, the dialog shows notepad.exe with the options %s.
  EXPECT_EQ("notepad.exe", path);
  EXPECT_EQ("%s", options);
  EXPECT_EQ(editor, dropped);
  EXPECT_EQ(editor, folder_dropped);
  EXPECT_EQ("C:\\My Tools\\ed.exe", w.tree().editor().path);
  EXPECT_EQ("/j%j %s", w.tree().editor().options);
  {
    DialogWatch settings("SelectEditerDlg", [&](HWND dialog) {
      wintest::SetText(GetDlgItem(dialog, IDC_EDITOR_PATH), "other.exe");
      wndtest::PressButton(dialog, IDCANCEL);
    });
    Command(IDM_EDITOR_SETTINGS);
  }
  EXPECT_EQ("C:\\My Tools\\ed.exe", w.tree().editor().path);

  // Enter and a double click activate the selected node.
  Select("Default/Function/function two()");
  wintest::Key(tree(), VK_RETURN);
  Select("Default/File/my file.dde");
  POINT at = wndtest::ItemPoint(tree(), ItemAt(tree(), "Default/File/my file.dde"), tree());
  SendMessageA(tree(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageA(tree(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  EXPECT_EQ((std::vector<std::string>{"\"C:\\My Tools\\ed.exe\" /j3 \"" + a + "\"",
                                      "\"C:\\My Tools\\ed.exe\" /j0 \"" + a + "\""}),
            starter_.lines);

  // An editor that does not start: the error box.
  starter_.ok = false;
  wintest::BoxWatch boxes(IDOK);
  Select("Default/Var/int one");
  wintest::Key(tree(), VK_RETURN);
  ASSERT_EQ(1u, boxes.Seen().size());
  EXPECT_EQ(Fill(texts::kEditorFailed, "C:\\My Tools\\ed.exe"), boxes.Seen()[0].text);
  EXPECT_EQ(texts::kErrorTitle, boxes.Seen()[0].title);
  EXPECT_EQ(wintest::BoxIcon::kError, boxes.Seen()[0].icon);
}

TEST_F(MainWindowTest, ViewMenuOnlyOnEmptySpace) {
  Open();
  std::atomic<int> menus{0};
  std::atomic<bool> stop{false};
  // Context menus are modal, so a second thread counts visible popup-menu windows of class #32768
  // and closes them with EndMenu.
  std::thread closer([&] {
    while (!stop) {
      HWND menu = FindWindowA("#32768", nullptr);
      if (menu && IsWindowVisible(menu)) {
        ++menus;
        // EndMenu is retried every 20 ms for up to 4 s, until the menu window is hidden.
        for (int i = 0; i < 200 && IsWindow(menu) && IsWindowVisible(menu); ++i) {
          EndMenu();
          Sleep(20);
        }
      }
      Sleep(10);
    }
  });
  const auto right_click = [&](POINT client) {
    ClientToScreen(tree(), &client);
    // NM_RCLICK carries no point, so the cursor position is set where the click should be.
    SetCursorPos(client.x, client.y);
    NMHDR header{tree(), IDC_TREE, static_cast<UINT>(NM_RCLICK)};
    SendMessageA(hwnd(), WM_NOTIFY, IDC_TREE, reinterpret_cast<LPARAM>(&header));
    wintest::Pump(300);
  };
  right_click(wndtest::ItemPoint(tree(), ItemAt(tree(), "Default/Var"), tree()));
  EXPECT_EQ(0, menus.load());
  RECT client;
  GetClientRect(tree(), &client);
  // Five pixels above the bottom of the client area is empty space below the few items.
  right_click(POINT{client.right / 2, client.bottom - 5});
  EXPECT_EQ(1, menus.load());
  stop = true;
  closer.join();
}

TEST_F(MainWindowTest, WatchedFilesAreRescannedOnTheWindowThread) {
  MainWindow& w = Open();
  const std::string a = dir_.Write("a.dde", "int one;\r\nint two;\r\n");
  Drop({a});
  Select("Default/Var");
  NewFolder("Mine");
  Drag("Default/Var/int one", {"Default/Var/Mine"});
  TProject& project = *w.tree().Projects()[0];
  // Waiting until the one folder is watched makes sure the file change below is seen.
  ASSERT_TRUE(wintest::PumpUntil([&] { return w.WatchedFolders(project) == 1; }, 5000));
  wintest::BoxWatch boxes(IDOK);
  // The file is rewritten while the window runs; the rescan keeps int one in Mine, drops int two
  // and adds int three.
  wndtest::SaveAsEditor(a, "int one;\r\nint three;\r\n");
  const std::string expected =
      "Default <0,0>\n  Action <5,6>\n  Function <5,6>\n  Var <5,6>\n    Mine <5,6>\n      int one <3,3>\n"
      "    int three <3,3>\n  File <5,6>\n    a.dde <4,4>\n";
  EXPECT_TRUE(wintest::PumpUntil([&] { return Shown() == expected; }, 5000)) << Shown();

  // A syntax error: the status bar tells, no box.
  wndtest::SaveAsEditor(a, "int four;\r\naction x(\r\n");
  // Even with a syntax error, the tree still picks up int four from before the error.
  EXPECT_TRUE(wintest::PumpUntil([&] { return !w.status_text().empty(); }, 5000));
  EXPECT_EQ(a + "\x82\xCC 2\x8D\x73\x96\xDA\x82\xAA\x82\xA8\x82\xA9\x82\xB5\x82\xA2\x82\xE6\x82\xA4\x82\xC5\x82\xB7",
            w.status_text());
  EXPECT_NE(nullptr, ItemAt(tree(), "Default/Var/int four"));
  // Pumps another 300 ms to show that no box appears late.
  wintest::Pump(300);
  EXPECT_TRUE(boxes.Seen().empty());
}

TEST_F(MainWindowTest, ProjectOfManyFoldersStaysWatched) {
  MainWindow& w = Open();
  // 200 files in 70 folders: more change handles than one wait takes.
  std::vector<std::string> files;
  // i % 70 spreads the files over f0 to f69: folders f0 to f59 get 3 files each and f60 to f69 get
  // 2, so for example s199 goes into f59.
  for (int i = 0; i < 200; ++i) {
    const std::string folder = dir_.path() + "f" + std::to_string(i % 70);
    CreateDirectoryA(folder.c_str(), nullptr);
    files.push_back(dir_.Write("f" + std::to_string(i % 70) + "\\s" + std::to_string(i) + ".dde",
                               "int v" + std::to_string(i) + ";\r\n"));
  }
  Drop(files);
  TProject& project = *w.tree().Projects()[0];
  ASSERT_EQ(200u, project.FileItems().size());
  ASSERT_TRUE(wintest::PumpUntil([&] { return w.WatchedFolders(project) == 70; }, 10000));
  Sleep(100);
  const std::string& last = files.back();
  wndtest::SaveAsEditor(last, "int changed;\r\n");
  EXPECT_TRUE(wintest::PumpUntil([&] { return ItemAt(tree(), "Default/Var/int changed") != nullptr; }, 5000));
  // The file's old declaration is gone after the rescan.
  EXPECT_EQ(nullptr, ItemAt(tree(), "Default/Var/int v199"));
}

TEST_F(MainWindowTest, SettingsAreSavedAndRestored) {
  Open();
  const std::string a = dir_.Write("a.dde", "int one;\r\nint two;\r\n");
  Drop({a});
  Select("Default/Var");
  NewFolder("Mine");
  Drag("Default/Var/int two", {"Default/Var/Mine"});
  Command(IDM_NEW_PROJECT);
  SetWindowPos(hwnd(), nullptr, 30, 40, 500, 350, SWP_NOZORDER);
  const std::string shown = Shown();
  Close();

  HKEY key;
  const std::string root = std::string("Software\\Quenby\\Lumet\\") + kKey;
  // The window rectangle set above is stored under MainWnd as left, top, width and height.
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, (root + "\\MainWnd").c_str(), 0, KEY_READ, &key));
  const auto dword = [&](const char* name) {
    DWORD value = 0, size = sizeof value;
    RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    return value;
  };
  EXPECT_EQ(30u, dword("PosX"));
  EXPECT_EQ(40u, dword("PosY"));
  EXPECT_EQ(500u, dword("Width"));
  EXPECT_EQ(350u, dword("Height"));
  RegCloseKey(key);
  // Folder membership is stored per project index, category and folder name, with one value for
  // each declaration name.
  ASSERT_EQ(ERROR_SUCCESS,
            RegOpenKeyExA(HKEY_CURRENT_USER, (root + "\\Projects\\0\\FolderData\\Var\\Mine").c_str(), 0, KEY_READ, &key));
  EXPECT_EQ(ERROR_SUCCESS, RegQueryValueExA(key, "two", nullptr, nullptr, nullptr, nullptr));
  RegCloseKey(key);

  Open();
  // The reopened window restores both projects, the folder and its member.
  EXPECT_EQ(shown, Shown());
  RECT r;
  GetWindowRect(hwnd(), &r);
  EXPECT_EQ((RECT{30, 40, 530, 390}).left, r.left);
  EXPECT_EQ(40, r.top);
  EXPECT_EQ(500, r.right - r.left);
  EXPECT_EQ(350, r.bottom - r.top);

  // A position off the screen is not applied; the size still is.
  Close();
  ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_CURRENT_USER, (root + "\\MainWnd").c_str(), 0, KEY_WRITE, &key));
  // A PosX equal to the screen width puts the left edge just past the right side of the screen.
  const DWORD far_right = static_cast<DWORD>(GetSystemMetrics(SM_CXSCREEN));
  RegSetValueExA(key, "PosX", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&far_right), sizeof far_right);
  RegCloseKey(key);
  Open();
  GetWindowRect(hwnd(), &r);
  EXPECT_LT(r.left, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(500, r.right - r.left);
}

TEST_F(MainWindowTest, AddFilesDialogAddsAndSorts) {
  MainWindow& w = Open();
  Drop({dir_.Write("a.dde", "int zed;\r\n")});
  const std::string b = dir_.Write("b.dde", "int alpha;\r\n");
  std::string title;
  {
    // #32770 is the standard dialog class, here used by the open-file dialog that Add Files shows.
    DialogWatch open("#32770", [&](HWND dialog) {
      title = wintest::Text(dialog);
      SetDlgItemTextA(dialog, 0x47C, b.c_str());  // the file name field
      wndtest::PressButton(dialog, IDOK);
    });
    Command(IDM_ADD_FILES);
    ASSERT_TRUE(open.seen());
  }
  EXPECT_EQ(texts::kAddFilesTitle, title);
  // alpha from b.dde is sorted before zed from a.dde within Var.
  EXPECT_EQ(
      "Default <0,0>\n  Action <5,6>\n  Function <5,6>\n  Var <5,6>\n    int alpha <3,3>\n    int zed <3,3>\n"
      "  File <5,6>\n    a.dde <4,4>\n    b.dde <4,4>\n",
      Shown());
  EXPECT_EQ(2u, w.tree().Projects()[0]->FileItems().size());
}

}  // namespace
}  // namespace sprigwell
