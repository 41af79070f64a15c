// spotsmith: the image offset editor's window program.
#include <windows.h>
#include <ole2.h>

#include "creg.h"
#include "message_box_win32.h"
#include "outside.h"
#include "outside_win32.h"
#include "session_win32.h"
#include "single_instance_win32.h"
#include "texts.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR command_line, int) {
  // A second copy ends at once, silently.
  winkit::SingleInstance instance("Spotsmith.Instance");
  if (instance.another_running()) return 0;
  // The named mutex is held for the program's lifetime and released on every way out below.
  imagekit::PresenceMutex presence;
  presence.Create("TSpotsmithWndMutex");
  const std::string folder = spotsmith::ProgramFolder();
  winkit::MessageBoxPrompt prompt(nullptr, spotsmith::text::kTitle);
  if (!imagekit::CheckOutsideFiles(folder, imagekit::ProductRoot(), "SPOTSMITH.EXE", prompt,
                                   [&presence] { presence.Release(); })) {
    presence.Release();
    return 0;
  }
  // OleUninitialize is called only when this initialisation succeeded.
  const bool ole = SUCCEEDED(OleInitialize(nullptr));
  int code = 0;
  {
    spotsmith::Session::Options options;
    options.program_folder = folder;
    // PostQuitMessage(0) makes GetMessageA return 0, which ends the loop with exit code 0.
    options.on_end = [] { PostQuitMessage(0); };
    spotsmith::Session session(std::move(options));
    session.Open(command_line);
    MSG msg;
    // GetMessageA returns -1 on error, so testing > 0 ends the loop on an error as well as on
    // WM_QUIT.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
      HWND top = GetAncestor(msg.hwnd, GA_ROOT);
      // Routing messages through the top-level window's dialog handling gives Tab and Enter
      // navigation between controls.
      if (top && IsDialogMessageA(top, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    code = static_cast<int>(msg.wParam);
  }
  presence.Release();
  if (ole) OleUninitialize();
  return code;
}
