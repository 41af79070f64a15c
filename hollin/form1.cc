/*
 * Builds and runs the CHECK/END dialog from the IDD_FORM1 template as free functions. CreateForm1
 * registers the dialog's window class once per module, then creates the modeless dialog and shows
 * it. Form1Proc routes the button commands. END or closing destroys the dialog, and its WM_DESTROY
 * posts quit code 0. Command1_Click takes the form's screen corner and the screen DPI, asks
 * ProbePoint for the pixel above and to the left, and writes the handle and class name of the
 * window there into two labels.
 */
#include "form1.h"

#include <cstdint>

#include "probe.h"
#include "resource.h"

namespace hollin {
namespace {

void Form_Unload(HWND form) {
  DestroyWindow(form);
}

INT_PTR CALLBACK Form1Proc(HWND form, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wp)) {
        case IDC_COMMAND1:
          Command1_Click(form);
          return TRUE;
        case IDC_COMMAND2:  // Command2_Click
          Form_Unload(form);
          return TRUE;
        case IDCANCEL:  // Escape does not end the tool
          return TRUE;
      }
      return FALSE;
    case WM_CLOSE:
      Form_Unload(form);
      return TRUE;
    case WM_DESTROY:
      PostQuitMessage(0);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

HWND CreateForm1(HINSTANCE inst, int show) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  // An existing registration is reused, so a second call does not fail in RegisterClassExA.
  if (!GetClassInfoExA(inst, kForm1Class, &wc)) {
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefDlgProcA;
    // A window class meant for dialogs needs DefDlgProcA as its procedure and DLGWINDOWEXTRA extra
    // bytes.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hInstance = inst;
    wc.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kForm1Class;
    if (!RegisterClassExA(&wc)) return nullptr;
  }
  HWND form = CreateDialogParamA(inst, MAKEINTRESOURCEA(IDD_FORM1), nullptr, Form1Proc, 0);
  if (form) ShowWindow(form, show);
  return form;
}

void Command1_Click(HWND form) {
  RECT outer;
  GetWindowRect(form, &outer);
  HDC screen = GetDC(nullptr);
  int dpi_x = GetDeviceCaps(screen, LOGPIXELSX), dpi_y = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);

  Point p = ProbePoint(outer.left, outer.top, dpi_x, dpi_y);
  HWND found = WindowFromPoint(POINT{p.x, p.y});
  SetDlgItemTextA(form, IDC_LABEL5, HandleText(uint64_t(reinterpret_cast<uintptr_t>(found))).c_str());
  std::string name;
  // When no window is found, the handle label shows "0" and the class label is cleared.
  if (found) {
    char buffer[kClassBufferSize] = {};
    GetClassNameA(found, buffer, int(sizeof buffer));
    name = ClassText(buffer, sizeof buffer);
  }
  SetDlgItemTextA(form, IDC_LABEL6, name.c_str());
}

}  // namespace hollin
