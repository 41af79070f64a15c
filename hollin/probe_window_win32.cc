/*
 * Implements the probe dialog on winkit::Dialog. Create builds and shows it, OnMessage routes its
 * commands, and CheckClicked fills the HANDLE and Class fields. Both END and closing destroy the
 * window. Its WM_DESTROY then posts quit code 0, which ends the thread's message loop and becomes
 * WinMain's return value through msg.wParam.
 */
#include "probe_window_win32.h"

#include <cstdint>
#include <string>

#include "probe.h"
#include "resource.h"

namespace hollin {

HWND ProbeWindow::Create(HINSTANCE inst, int show) {
  // If RegisterDialogClass reports failure, null is returned before any window is made.
  if (!RegisterDialogClass(inst, kProbeWindowClass, LoadIconA(nullptr, IDI_APPLICATION))) return nullptr;
  HWND window = CreateModeless(inst, MAKEINTRESOURCEA(IDD_PROBE_WINDOW));
  if (window) ShowWindow(window, show);
  return window;
}

INT_PTR ProbeWindow::OnMessage(UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wp)) {
        case IDC_CHECK_BUTTON:
          CheckClicked();
          return TRUE;
        case IDC_END_BUTTON:  // unloads the window
          DestroyWindow(hwnd());
          return TRUE;
        case IDCANCEL:  // Escape does not end the tool
          return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      DestroyWindow(hwnd());
      return TRUE;
    case WM_DESTROY:
      PostQuitMessage(0);
      return TRUE;
  }
  return FALSE;
}

void ProbeWindow::CheckClicked() {
  RECT outer;
  GetWindowRect(hwnd(), &outer);
  HDC screen = GetDC(nullptr);
  const int dpi_x = GetDeviceCaps(screen, LOGPIXELSX), dpi_y = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);

  // The outer rectangle is in screen coordinates, so the probe pixel is a screen point that
  // WindowFromPoint can take.
  Point p = ProbePoint(outer.left, outer.top, dpi_x, dpi_y);
  HWND found = WindowFromPoint(POINT{p.x, p.y});
  SetDlgItemTextA(hwnd(), IDC_HANDLE_EDIT, HandleText(uint64_t(reinterpret_cast<uintptr_t>(found))).c_str());
  std::string name;
  // A null result leaves the Class field empty while HANDLE shows "0".
  if (found) {
    char buffer[kClassBufferSize] = {};
    GetClassNameA(found, buffer, int(sizeof buffer));
    name = ClassText(buffer, sizeof buffer);
  }
  SetDlgItemTextA(hwnd(), IDC_CLASS_EDIT, name.c_str());
}

}  // namespace hollin
