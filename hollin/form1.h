// The window Form1: instructions, the Class and HANDLE fields, CHECK and END.
#pragma once

#include <windows.h>

namespace hollin {

constexpr char kForm1Class[] = "HollinForm1";

// Creates Form1 from the dialog template in the program's resources (module inst).
HWND CreateForm1(HINSTANCE inst, int show);

// CHECK: shows the handle and class of the window at the pixel above and to the
// left of the form's outer top-left corner.
void Command1_Click(HWND form);

}  // namespace hollin
