/*
 * Turns a box description into MessageBoxA flags for buttons, icon and a second default button,
 * and turns the button pressed back into an Answer. An empty box title falls back to the prompt's
 * own title.
 */
#include <windows.h>

#include "prompt.h"

namespace imagekit {

Answer MessageBoxPrompt::Show(const Box& box) {
  UINT flags = 0;
  switch (box.buttons) {
    case Buttons::kOk: flags |= MB_OK; break;
    case Buttons::kOkCancel: flags |= MB_OKCANCEL; break;
    case Buttons::kYesNo: flags |= MB_YESNO; break;
  }
  switch (box.icon) {
    case Icon::kNone: break;
    case Icon::kCritical: flags |= MB_ICONERROR; break;
    case Icon::kQuestion: flags |= MB_ICONQUESTION; break;
    case Icon::kExclamation: flags |= MB_ICONEXCLAMATION; break;
    case Icon::kInformation: flags |= MB_ICONINFORMATION; break;
  }
  if (box.second_default) flags |= MB_DEFBUTTON2;
  const std::string& title = box.title.empty() ? title_ : box.title;
  switch (MessageBoxA(static_cast<HWND>(owner_), box.text.c_str(), title.c_str(), flags)) {
    case IDYES: return Answer::kYes;
    case IDNO: return Answer::kNo;
    case IDCANCEL: return Answer::kCancel;
    // IDOK and any other result, including 0 from a failed call, count as OK.
    default: return Answer::kOk;
  }
}

}  // namespace imagekit
