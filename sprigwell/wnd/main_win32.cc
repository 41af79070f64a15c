// sprigwell: the script project browser's window program.
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include "background_win32.h"
#include "main_window_win32.h"
#include "single_instance_win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  // A named mutex is shared by every copy of the program; a second copy returns 0 before any
  // control setup.
  winkit::SingleInstance presence("sprigwellMutex");
  if (presence.another_running()) return 0;  // silently, without a window
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  const bool ole = SUCCEEDED(OleInitialize(nullptr));
  int code = 1;
  {
    sprigwell::MainWindow window;
    // The painter is given the window's tree lock, so its custom draw can take both locks in
    // order.
    window.SetPainter(std::make_unique<sprigwell::BackgroundPainter>(window.tree_lock()));
    if (HWND hwnd = window.Create(instance, show)) {
      MSG msg;
      while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // Accelerator keys are translated against the main window and skip TranslateMessage and
        // dispatch.
        if (window.accelerators() && TranslateAcceleratorA(hwnd, window.accelerators(), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      code = static_cast<int>(msg.wParam);
    }
  }
  // OLE is released after the window scope has closed, and only if it started.
  if (ole) OleUninitialize();
  return code;
}
