// recaster: the batch converter's window program.
#include <windows.h>
#include <ole2.h>

#include "creg.h"
#include "main_window_win32.h"
#include "message_box_win32.h"
#include "outside.h"
#include "recaster_texts.h"
#include "settings.h"
#include "single_instance_win32.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  // presence lives for the whole of WinMain; a second copy sees another_running and returns before
  // any box or window.
  winkit::SingleInstance presence(recaster::kSingleInstanceMutex);
  if (presence.another_running()) return 0;  // silently, without a window
  const std::string program_folder = recaster::LongProgramFolder();
  winkit::MessageBoxPrompt prompt(nullptr, recaster::text::kCaption);
  // A failed check has already been told through the prompt, which has no owner window yet.
  if (!imagekit::CheckOutsideFiles(program_folder, imagekit::ProductRoot(), recaster::text::kProgramName, prompt))
    return 0;
  // OleUninitialize runs later only when this call succeeded.
  const bool ole = SUCCEEDED(OleInitialize(nullptr));  // for the drop target
  int code = 1;
  {
    imagekit::SystemRunner runner;
    recaster::MainWindow window(program_folder, recaster::LoadSettings(program_folder), runner, prompt);
    if (window.Create(instance, show, true) != nullptr) {
      prompt.set_owner(window.hwnd());
      MSG msg;
      while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        // IsDialogMessageA gives Tab movement between the controls; a message it handles is not
        // translated or dispatched again.
        if (window.hwnd() != nullptr && IsDialogMessageA(window.hwnd(), &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
      // The WM_QUIT that PostQuitMessage(0) posts in WM_DESTROY carries 0; code stays 1 when
      // Create fails.
      code = static_cast<int>(msg.wParam);
    }
  }
  if (ole) OleUninitialize();
  return code;
}
