/*
 * Builds and runs the modal file-open window. Create places the drive combo, folder and file
 * lists, name box and buttons from one layout table, and SetFolder fills the lists for a folder by
 * listing drives and folder entries. WM_COMMAND notifications drive the navigation: choosing a
 * drive or double-clicking a folder calls SetFolder again, and selecting a file copies its name
 * into the name box. The Open button or a file double-click hands folder_ plus that name to the
 * session, and the dialog closes only when the session accepts it. SetFolder stores folder_
 * through AddDirSep, and later code appends names and "*" to it directly.
 */
#include "open_dialog_win32.h"

#include <algorithm>
#include <cstring>

#include "paths.h"
#include "session_win32.h"
#include "texts.h"

namespace spotsmith {

namespace {

// Refresh skips the real "." and ".." entries, so this text in the folder list always means the
// parent.
constexpr char kUp[] = "..";

// One row per control, giving its id, window class, caption, style, extended style and rectangle.
const Place kPlaces[] = {
    {kDriveLabel, "Static", text::kDriveLabel, SS_LEFT, 0, {10, 8, 200, 24}},
    {kDriveList, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, {10, 24, 200, 200}},
    {kFolderLabel, "Static", text::kFolderLabel, SS_LEFT, 0, {10, 52, 200, 68}},
    {kFolderList, "ListBox", "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
     {10, 68, 200, 252}},
    {kFileLabel, "Static", text::kFileLabel, SS_LEFT, 0, {210, 8, 410, 24}},
    {kNameBox, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, {210, 24, 410, 46}},
    {kFileList, "ListBox", "", LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
     WS_EX_CLIENTEDGE, {210, 52, 410, 252}},
    {kOpenButton, "Button", text::kOpenButton, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, {250, 262, 326, 290}},
    {kCancelButton, "Button", text::kCancel, BS_PUSHBUTTON | WS_TABSTOP, 0, {334, 262, 410, 290}},
};

bool IsPictureName(const std::string& name) {
  // The extension is upper-cased before comparing, so "a.Png" and "b.jpeg" both count as pictures.
  const std::string ext = imagekit::ToUpper(imagekit::ExtensionOf(name));
  return ext == "HPG" || ext == "GAO" || ext == "BMP" || ext == "PNG" || ext == "JPG" || ext == "JPEG";
}

std::string ListText(HWND list, LRESULT i) {
  // LB_GETTEXTLEN returns a negative LB_ERR for a bad index, such as -1 when nothing is selected,
  // and the text is then empty.
  LRESULT n = SendMessageA(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
  if (n < 0) return "";
  // The extra byte holds the terminator that LB_GETTEXT writes, and the resize trims the string to
  // the length it returns.
  std::string s(static_cast<size_t>(n) + 1, '\0');
  s.resize(static_cast<size_t>(SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(s.data()))));
  return s;
}

void AddItem(HWND list, UINT msg, const std::string& s) {
  SendMessageA(list, msg, 0, reinterpret_cast<LPARAM>(s.c_str()));
}

}  // namespace

HWND OpenDialog::Create(HWND owner) {
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  // If the window cannot be created, no controls are placed and null is returned.
  if (!CreateTopLevel(kOpenClass, text::kOpenCaption, style, WS_EX_DLGMODALFRAME, owner, nullptr, Px(420), Px(300)))
    return nullptr;
  PlaceControls(hwnd(), kPlaces, std::size(kPlaces));
  return hwnd();
}

void OpenDialog::Open(std::vector<HWND> owners, const std::string& folder) {
  // The lists are filled before the window is shown over its owners.
  SetFolder(folder);
  OpenOver(std::move(owners));
}

void OpenDialog::SetFolder(const std::string& folder) {
  folder_ = imagekit::AddDirSep(folder);
  Refresh();
}

void OpenDialog::Refresh() {
  HWND drives = control(kDriveList), folders = control(kFolderList), files = control(kFileList);
  SendMessageA(drives, CB_RESETCONTENT, 0, 0);
  char buf[512] = {};
  // The buffer is zeroed and one byte is held back, so the list of roots always ends in a null. If
  // nothing is written, n is 0 or the first byte is null and the loop does not run.
  DWORD n = GetLogicalDriveStringsA(sizeof buf - 1, buf);
  // The current drive is the first two characters, lower-cased; for example "C:\Pictures\" gives
  // "c:".
  std::string current_drive = folder_.size() >= 2 ? imagekit::ToLower(folder_.substr(0, 2)) : "";
  for (const char* d = buf; n > 0 && *d; d += std::strlen(d) + 1) {
    // Each root such as "C:\" is listed as its lower-cased letter and colon.
    std::string drive = imagekit::ToLower(std::string(d, 2));
    LRESULT i = SendMessageA(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drive.c_str()));
    if (drive == current_drive) SendMessageA(drives, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  }
  SendMessageA(folders, LB_RESETCONTENT, 0, 0);
  SendMessageA(files, LB_RESETCONTENT, 0, 0);
  // A drive root such as "c:\" is three characters long and gets no parent entry; deeper folders
  // do.
  if (folder_.size() > 3) AddItem(folders, LB_ADDSTRING, kUp);
  std::vector<std::string> subfolders;
  WIN32_FIND_DATAA fd;
  // Directories are collected for sorting below; picture files go straight to the file list, which
  // sorts itself through LBS_SORT.
  HANDLE h = FindFirstFileA((folder_ + "*").c_str(), &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = fd.cFileName;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (name != "." && name != "..") subfolders.push_back(name);
      } else if (IsPictureName(name)) {
        AddItem(files, LB_ADDSTRING, name);
      }
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  // The folder list has no LBS_SORT, so this byte-wise sort sets its order, which is
  // case-sensitive.
  std::sort(subfolders.begin(), subfolders.end());
  for (const std::string& s : subfolders) AddItem(folders, LB_ADDSTRING, s);
}

void OpenDialog::OpenClick() {
  // The name is trimmed, so a name box holding only blanks does nothing.
  const std::string name = imagekit::Trim(WindowText(control(kNameBox)));
  if (name.empty()) return;
  // If the session refuses the file, the dialog stays open so another name can be tried.
  if (session_.AddOne(folder_ + name)) Close();
}

LRESULT OpenDialog::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_COMMAND) return ModalWindow::OnMessage(msg, wp, lp);
  const int id = LOWORD(wp), code = HIWORD(wp);
  switch (id) {
    case kDriveList:
      if (code == CBN_SELCHANGE) {
        HWND drives = control(kDriveList);
        LRESULT i = SendMessageA(drives, CB_GETCURSEL, 0, 0);
        char d[8] = {};
        // The length check keeps the text inside d with room for its terminator, and "c:" then
        // becomes the root "c:\".
        if (i >= 0 && SendMessageA(drives, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0) < 8) {
          SendMessageA(drives, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(d));
          SetFolder(std::string(d) + "\\");
        }
      }
      break;
    case kFolderList:
      if (code == LBN_DBLCLK) {
        HWND list = control(kFolderList);
        const std::string item = ListText(list, SendMessageA(list, LB_GETCURSEL, 0, 0));
        if (item == kUp) {
          // The trailing separator is dropped first so that FolderOf works on the folder's own
          // path.
          std::string f = folder_.substr(0, folder_.size() - 1);
          SetFolder(imagekit::FolderOf(f));
        } else if (!item.empty()) {
          SetFolder(folder_ + item);
        }
      }
      break;
    case kFileList:
      if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
        HWND list = control(kFileList);
        // The name box follows the selection, so a double-click opens exactly the name shown.
        SetText(control(kNameBox), ListText(list, SendMessageA(list, LB_GETCURSEL, 0, 0)));
        if (code == LBN_DBLCLK) OpenClick();
      }
      break;
    case kOpenButton:
      if (code == BN_CLICKED) OpenClick();
      break;
    case kCancelButton:
      if (code == BN_CLICKED) Close();
      break;
    default:
      break;
  }
  // Every WM_COMMAND ends here and returns 0, including ids this dialog does not handle.
  return 0;
}

}  // namespace spotsmith
