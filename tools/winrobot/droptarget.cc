// A tiny window that takes files through OLE drag and drop (an IDropTarget reading
// CF_HDROP), lists their paths and reports the count in a message box. It proves
// the robot's drag path; the kit's window programs take drops the same way.
#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

#include <string>

#include "droptarget.h"

namespace {

HWND g_list;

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
    for (UINT i = 0; i < count; ++i) {
      char name[MAX_PATH];
      if (DragQueryFileA(drop, i, name, MAX_PATH))
        SendMessageA(g_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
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
  WNDCLASSA wc = {};
  wc.lpfnWndProc = WndProc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = DROPTARGET_CLASS;
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, DROPTARGET_CLASS, DROPTARGET_CAPTION, WS_OVERLAPPEDWINDOW, 300, 200,
                              392, 290, nullptr, nullptr, inst, nullptr);
  ShowWindow(hwnd, show);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  OleUninitialize();
  return int(msg.wParam);
}
