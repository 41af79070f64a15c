// The probe window (the form "Form1"): instructions, the Class and HANDLE fields,
// CHECK and END; a dialog from the template in the program's resources.
#pragma once

#include <windows.h>

#include "window_win32.h"

namespace hollin {

// The template's window class (visible to other programs).
constexpr char kProbeWindowClass[] = "HollinForm1";

class ProbeWindow : public winkit::Dialog {
 public:
  // Creates the window from the template in module inst and shows it. Closing
  // it ends the thread's message loop.
  HWND Create(HINSTANCE inst, int show);

  // CHECK: shows the handle and class of the window at the pixel above and to the
  // left of the window's outer top-left corner.
  void CheckClicked();

 protected:
  INT_PTR OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

}  // namespace hollin
