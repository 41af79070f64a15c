// A tiny window that takes files through OLE drag and drop (an IDropTarget reading
// CF_HDROP), lists their paths and reports the count in a message box. It proves
// the robot's drag path; the kit's window programs take drops the same way.
#include <windows.h>
#include <ole2.h>
#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "droptarget.h"

namespace {

HWND g_list, g_tree, g_view, g_status;

class FileDropTarget final : public IDropTarget {
 public:
  explicit FileDropTarget(HWND owner) : owner_(owner) {}
  virtual ~FileDropTarget() = default;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDropTarget) {
      *out = static_cast<IDropTarget*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG n = InterlockedDecrement(&refs_);
    if (n == 0) delete this;
    return ULONG(n);
  }
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    FORMATETC fmt = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    accept_ = data->QueryGetData(&fmt) == S_OK;
    *effect = accept_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override {
    *effect = accept_ ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    *effect = DROPEFFECT_NONE;
    FORMATETC fmt = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    if (data->GetData(&fmt, &medium) != S_OK) return S_OK;
    auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal));
    UINT count = drop ? DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0) : 0;
    TVINSERTSTRUCTA root = {};
    root.hInsertAfter = TVI_LAST;
    root.item.mask = TVIF_TEXT;
    root.item.pszText = const_cast<char*>(DROPTARGET_CAPTION);
    HTREEITEM top = reinterpret_cast<HTREEITEM>(SendMessageA(g_tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&root)));
    for (UINT i = 0; i < count; ++i) {
      char path[MAX_PATH];
      if (!DragQueryFileA(drop, i, path, MAX_PATH)) continue;
      SendMessageA(g_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(path));
      // The name after the last folder separator (a trail byte may be 0x5C too).
      char* name = path;
      for (char* p = path; *p; p = CharNextA(p))
        if (*p == '\\') name = p + 1;
      TVINSERTSTRUCTA leaf = {};
      leaf.hParent = top;
      leaf.hInsertAfter = TVI_LAST;
      leaf.item.mask = TVIF_TEXT;
      leaf.item.pszText = name;
      SendMessageA(g_tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&leaf));
      WIN32_FILE_ATTRIBUTE_DATA attributes = {};
      GetFileAttributesExA(path, GetFileExInfoStandard, &attributes);
      std::string size = std::to_string(attributes.nFileSizeLow);
      LVITEMA row = {};
      row.mask = LVIF_TEXT;
      row.iItem = int(i);
      row.pszText = name;
      int at = int(SendMessageA(g_view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&row)));
      row.iItem = at;
      row.iSubItem = 1;
      row.pszText = size.data();
      SendMessageA(g_view, LVM_SETITEMTEXTA, WPARAM(at), reinterpret_cast<LPARAM>(&row));
    }
    SendMessageA(g_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(top));
    std::string status = std::to_string(count);
    SendMessageA(g_status, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(status.c_str()));
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);
    *effect = DROPEFFECT_COPY;
    // Report after the drag has ended, so the source is not kept waiting.
    PostMessageA(owner_, WM_APP, count, 0);
    return S_OK;
  }

 private:
  HWND owner_;
  LONG refs_ = 1;
  bool accept_ = false;
};

LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: {
      HINSTANCE inst = reinterpret_cast<CREATESTRUCTA*>(lp)->hInstance;
      CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 8, 8, 360, 24,
                      hwnd, reinterpret_cast<HMENU>(DROPTARGET_EDIT_ID), inst, nullptr);
      g_list = CreateWindowExA(WS_EX_CLIENTEDGE, "ListBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                               8, 40, 360, 200, hwnd, reinterpret_cast<HMENU>(DROPTARGET_LIST_ID),
                               inst, nullptr);
      g_tree = CreateWindowExA(WS_EX_CLIENTEDGE, WC_TREEVIEWA, "",
                               WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT,
                               376, 8, 220, 110, hwnd, reinterpret_cast<HMENU>(DROPTARGET_TREE_ID), inst,
                               nullptr);
      g_view = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT,
                               376, 126, 220, 114, hwnd, reinterpret_cast<HMENU>(DROPTARGET_VIEW_ID), inst,
                               nullptr);
      LVCOLUMNA column = {};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      column.cx = 140;
      column.pszText = const_cast<char*>("name");
      SendMessageA(g_view, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
      column.cx = 60;
      column.pszText = const_cast<char*>("size");
      SendMessageA(g_view, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&column));
      g_status = CreateWindowExA(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd,
                                 reinterpret_cast<HMENU>(DROPTARGET_STATUS_ID), inst, nullptr);
      auto* target = new FileDropTarget(hwnd);
      RegisterDragDrop(hwnd, target);
      target->Release();
      return 0;
    }
    case WM_APP: {
      std::string text = std::to_string(wp) + DROPTARGET_RECEIVED;
      MessageBoxA(hwnd, text.c_str(), DROPTARGET_CAPTION, MB_OK | MB_ICONINFORMATION);
      return 0;
    }
    case WM_SIZE:
      SendMessageA(g_status, WM_SIZE, 0, 0);
      return 0;
    case WM_DESTROY:
      RevokeDragDrop(hwnd);
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI WinMain(HINSTANCE inst, HINSTANCE, LPSTR, int show) {
  if (FAILED(OleInitialize(nullptr))) return 1;
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSA wc = {};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = DROPTARGET_CLASS;
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, DROPTARGET_CLASS, DROPTARGET_CAPTION, WS_OVERLAPPEDWINDOW, 200, 200,
                              620, 310, nullptr, nullptr, inst, nullptr);
  ShowWindow(hwnd, show);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  OleUninitialize();
  return int(msg.wParam);
}
