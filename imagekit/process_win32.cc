#include <windows.h>

#include <vector>

#include "process.h"

namespace imagekit {

void PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the main loop
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

int RunAndWait(std::string_view command, const std::function<void()>& pump) {
  std::vector<char> line(command.begin(), command.end());
  line.push_back('\0');
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESHOWWINDOW;
  si.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION pi = {};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
    SetLastError(0);
    return kNotStarted;
  }
  CloseHandle(pi.hThread);
  // The handle CreateProcess gives is the process opened for query: reopening it
  // by its id could find the id gone, or reused by another process, when the
  // program ends at once.
  HANDLE h = pi.hProcess;
  for (;;) {
    DWORD code = STILL_ACTIVE;
    if (!GetExitCodeProcess(h, &code)) break;
    // A program that ends with the code 259 must not be waited for forever.
    if (code != STILL_ACTIVE || WaitForSingleObject(h, 0) == WAIT_OBJECT_0) break;
    if (pump) pump();
    MsgWaitForMultipleObjects(1, &h, FALSE, 50, QS_ALLINPUT);
  }
  CloseHandle(h);
  return 0;
}

}  // namespace imagekit
