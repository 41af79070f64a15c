/*
 * Shows a kit::Box through MessageBoxA. The box's buttons, icon and default choice become flag
 * bits, and the button pressed becomes a kit::Answer.
 */
#include "message_box_win32.h"

namespace winkit {

UINT MessageBoxFlags(const kit::Box& box) {
  UINT flags = 0;
  switch (box.buttons) {
    // MB_OK is zero, so this case adds no bits; a buttons value matched by no case also gives an
    // OK box.
    case kit::Buttons::kOk: flags |= MB_OK; break;
    case kit::Buttons::kOkCancel: flags |= MB_OKCANCEL; break;
    case kit::Buttons::kYesNo: flags |= MB_YESNO; break;
  }
  switch (box.icon) {
    case kit::Icon::kNone: break;
    case kit::Icon::kCritical: flags |= MB_ICONERROR; break;
    case kit::Icon::kQuestion: flags |= MB_ICONQUESTION; break;
    case kit::Icon::kExclamation: flags |= MB_ICONEXCLAMATION; break;
    case kit::Icon::kInformation: flags |= MB_ICONINFORMATION; break;
  }
  if (box.second_default) flags |= MB_DEFBUTTON2;
  return flags;
}

kit::Answer MessageBoxPrompt::Show(const kit::Box& box) {
  // An empty box title falls back to the prompt's own title.
  const std::string& title = box.title.empty() ? title_ : box.title;
  switch (MessageBoxA(owner_, box.text.c_str(), title.c_str(), MessageBoxFlags(box))) {
    case IDYES: return kit::Answer::kYes;
    case IDNO: return kit::Answer::kNo;
    case IDCANCEL: return kit::Answer::kCancel;
    // IDOK and any other result, including zero from a failed call, count as OK.
    default: return kit::Answer::kOk;
  }
}

}  // namespace winkit
