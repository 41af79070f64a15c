/*
 * Test helpers that read the tree view through TVM_GETITEMA, either dumping it as text or
 * following a path of item texts. They also place points on items, read the status bar, rewrite
 * files with chosen times, delete a settings key, and answer dialogs from a polling thread.
 */
#include "window_test_util.h"

#include "wintest.h"

namespace sprigwell::wndtest {
namespace {

void Walk(HWND tree, HTREEITEM item, int depth, std::string& out) {
  // Siblings are followed in the loop and children by recursion, so the output lists items
  // depth-first in their shown order.
  for (; item; item = TreeView_GetNextSibling(tree, item)) {
    char text[512]{};
    TVITEMA tv{};
    tv.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = text;
    tv.cchTextMax = sizeof text;
    // Only the bold bit is requested; no other state bits are read.
    tv.stateMask = TVIS_BOLD;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + text + ((tv.state & TVIS_BOLD) ? "*" : "") + " <" +
           std::to_string(tv.iImage) + "," + std::to_string(tv.iSelectedImage) + ">\n";
    Walk(tree, TreeView_GetChild(tree, item), depth + 1, out);
  }
}

std::string ItemText(HWND tree, HTREEITEM item) {
  char text[512]{};
  TVITEMA tv{};
  tv.mask = TVIF_TEXT | TVIF_HANDLE;
  tv.hItem = item;
  tv.pszText = text;
  tv.cchTextMax = sizeof text;
  SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
  return text;
}

}  // namespace

std::string ShownTree(HWND tree) {
  std::string out;
  Walk(tree, TreeView_GetRoot(tree), 0, out);
  return out;
}

HTREEITEM ItemAt(HWND tree, const std::string& path) {
  HTREEITEM item = TreeView_GetRoot(tree);
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    while (item && ItemText(tree, item) != part) item = TreeView_GetNextSibling(tree, item);
    if (!item || slash == std::string::npos) return item;
    item = TreeView_GetChild(tree, item);
    start = slash + 1;
  }
}

POINT ItemPoint(HWND tree, HTREEITEM item, HWND in) {
  // Scrolled into view first, since an item that is not visible gives no rectangle.
  TreeView_EnsureVisible(tree, item);
  RECT r{};
  // TRUE asks for the rectangle of the text only, not of the whole row.
  TreeView_GetItemRect(tree, item, &r, TRUE);
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  MapWindowPoints(tree, in, &p, 1);
  return p;
}

std::string StatusBarText(HWND status) {
  char text[2048]{};
  SendMessageA(status, SB_GETTEXTA, 0, reinterpret_cast<LPARAM>(text));
  return text;
}

void SaveAsEditor(const std::string& path, const std::string& text) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER old{{data.ftLastWriteTime.dwLowDateTime, data.ftLastWriteTime.dwHighDateTime}};
  ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
  // 20,000,000 ticks of 100 ns make 2 s, added to the later of the clock and the old time.
  t.QuadPart = (t.QuadPart > old.QuadPart ? t.QuadPart : old.QuadPart) + 20000000;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  FILETIME later{t.LowPart, t.HighPart};
  SetFileTime(file, nullptr, nullptr, &later);
  CloseHandle(file);
}

void DeleteSettings(const std::string& key) {
  // The key's contents and then the key itself are deleted; a key that is already gone only makes
  // the calls fail.
  RegDeleteTreeA(HKEY_CURRENT_USER, ("Software\\Quenby\\Lumet\\" + key).c_str());
  RegDeleteKeyA(HKEY_CURRENT_USER, ("Software\\Quenby\\Lumet\\" + key).c_str());
}

DialogWatch::DialogWatch(const char* cls, std::function<void(HWND)> act) : cls_(cls), act_(std::move(act)) {
  const DWORD pid = GetCurrentProcessId();
  // The thread reads cls_ and act_, which are declared before thread_ and so exist first; the
  // destructor joins before they are destroyed.
  thread_ = std::thread([this, pid] {
    // Polls every 20 ms until a window is found or stop_ is set; after acting, the thread ends.
    while (!stop_) {
      HWND found = nullptr;
      for (HWND w = FindWindowExA(nullptr, nullptr, cls_.c_str(), nullptr); w;
           w = FindWindowExA(nullptr, w, cls_.c_str(), nullptr)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        // Windows of other processes are skipped, and of several matches the last one enumerated
        // is taken.
        if (owner == pid && IsWindowVisible(w)) found = w;
      }
      if (found) {
        // Seen before acting: the act may close the dialog and let the test go on.
        seen_ = true;
        Sleep(50);
        act_(found);
        return;
      }
      Sleep(20);
    }
  });
}

DialogWatch::~DialogWatch() {
  stop_ = true;
  // If act never ran, stop_ ends the polling within one 20 ms sleep.
  thread_.join();
}

void PressButton(HWND dialog, int id) {
  // Posted rather than sent, so the caller never blocks on the dialog's thread; lParam carries the
  // button's handle as a real click's notification does.
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}  // namespace sprigwell::wndtest
