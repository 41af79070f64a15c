// lintel: the script syntax checker's window program.
#include <windows.h>
#include <ole2.h>

#include "pre01.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  lintel::SingleInstance presence;
  if (presence.another_running()) return 0;  // silently, without a window
  const bool ole = SUCCEEDED(OleInitialize(nullptr));
  int code = 1;
  {
    lintel::Pre01 form;
    if (form.Create(instance, show, true) != nullptr) {
      MSG msg;
      while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (IsDialogMessageA(form.hwnd(), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      code = static_cast<int>(msg.wParam);
    }
  }
  if (ole) OleUninitialize();
  return code;
}
