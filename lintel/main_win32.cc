// lintel: the script syntax checker's window program.
#include <windows.h>
#include <ole2.h>

#include "main_window_win32.h"
#include "single_instance_win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  winkit::SingleInstance presence(lintel::kSingleInstanceMutex);
  if (presence.another_running()) return 0;  // silently, without a window
  const bool ole = SUCCEEDED(OleInitialize(nullptr));  // for the drop target
  int code = 1;
  {
    // The block ends the window's life before OleUninitialize runs.
    lintel::MainWindow window;
    if (window.Create(instance, show, true) != nullptr) {
      MSG msg;
      while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageA(window.hwnd(), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      // The loop ends on WM_QUIT, whose wParam is the exit code; GetMessageA returning -1 also
      // ends it.
      code = static_cast<int>(msg.wParam);
    }
  }
  if (ole) OleUninitialize();
  return code;
}
