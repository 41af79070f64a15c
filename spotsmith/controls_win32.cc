/*
 * Win32 helpers for the editor's windows. Classes are registered with double-click style,
 * top-level windows are sized so that their client area has the size asked for, and child windows
 * carry their control id. The screen DPI and the UI font are each computed once and then reused.
 * Pixel and twip conversions position windows on the screen. A text box can be subclassed so a
 * callback sees key messages first, with its state kept in a window property and freed on
 * WM_NCDESTROY.
 */
#include "controls_win32.h"

namespace spotsmith {

HWND Window::CreateTopLevel(const char* cls, const char* caption, DWORD style, DWORD ex_style, HWND owner,
                            HMENU menu, int client_w, int client_h) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  winkit::WindowClass options;
  options.style = CS_DBLCLKS;
  RegisterWindowClass(instance, cls, options);
  RECT r = {0, 0, client_w, client_h};
  // The client rectangle is grown by frame, caption and, when there is a menu, the menu bar, so
  // the sizes passed to Create are outer sizes.
  AdjustWindowRectEx(&r, style, menu != nullptr, ex_style);
  return Create(instance, cls, caption, style, ex_style, CW_USEDEFAULT, CW_USEDEFAULT, r.right - r.left,
                r.bottom - r.top, owner, menu);
}

HWND Window::CreateChild(const char* cls, HWND parent, int id, DWORD style, DWORD ex_style) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  winkit::WindowClass options;
  options.style = CS_DBLCLKS;
  options.background = nullptr;
  RegisterWindowClass(instance, cls, options);
  // For a child window the HMENU argument carries the control id, which is what Item and
  // GetDlgItem look up.
  return Create(instance, cls, "", WS_CHILD | WS_VISIBLE | style, ex_style, 0, 0, 0, 0, parent,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
}

int ScreenDpi() {
  // The lambda runs only on the first call; a DPI of 0 or less falls back to 96.
  static int dpi = [] {
    HDC screen = GetDC(nullptr);
    int d = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return d > 0 ? d : 96;
  }();
  return dpi;
}

HFONT UiFont() {
  // A negative height asks for a character height in pixels: 9 points at 96 DPI is MulDiv(9, 96,
  // 72) = 12, so the height passed is -12.
  static HFONT font = CreateFontA(-MulDiv(9, ScreenDpi(), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                  SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH, "MS UI Gothic");
  return font;
}

void PlaceControls(HWND parent, const Place* places, size_t count) {
  winkit::CreateControls(parent, places, count, static_cast<UINT>(ScreenDpi()), UiFont());
}

void SetText(HWND hwnd, const std::string& text) { SetWindowTextA(hwnd, text.c_str()); }

void MoveToTwips(HWND hwnd, int left_twips, int top_twips) {
  SetWindowPos(hwnd, nullptr, TwipsToPixels(left_twips), TwipsToPixels(top_twips), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

POINT TopLeftTwips(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  // There are 1440 twips to an inch, so at 96 DPI one pixel is 15 twips.
  return {PixelsToTwips(r.left), PixelsToTwips(r.top)};
}

namespace {

struct Hooked {
  WNDPROC old;
  KeyHook hook;
  void* context;
};

LRESULT CALLBACK HookProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The previous procedure is read before anything else because on WM_NCDESTROY the state is
  // deleted before the message is passed on. Key messages the hook reports as handled return 0
  // without reaching the box.
  auto* h = static_cast<Hooked*>(GetPropA(hwnd, "SpotsmithKeys"));
  if (!h) return DefWindowProcA(hwnd, msg, wp, lp);
  WNDPROC old = h->old;
  if ((msg == WM_CHAR || msg == WM_KEYDOWN) && h->hook(h->context, hwnd, msg, wp)) return 0;
  if (msg == WM_NCDESTROY) {
    RemovePropA(hwnd, "SpotsmithKeys");
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    delete h;
  }
  return CallWindowProcA(old, hwnd, msg, wp, lp);
}

}  // namespace

void HookKeys(HWND box, KeyHook hook, void* context) {
  auto* h = new Hooked{nullptr, hook, context};
  SetPropA(box, "SpotsmithKeys", h);
  // The state is attached as a property first, then the window procedure is swapped, and the
  // returned previous procedure is stored for HookProc to call.
  h->old = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HookProc)));
}

}  // namespace spotsmith
