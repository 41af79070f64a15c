/*
 * Builds and drives the batch shift window: a multi-selection list of layer paths and X and Y
 * amount boxes, which Run passes to Session::ShiftSelected as the selected indexes and two
 * offsets. Create must run once before Open. Open refills the list and shows the window over the
 * given owners, which stay disabled until Close. Keystrokes in both amount boxes pass through
 * AmountKeys before the edit control handles them.
 */
#include "shift_dialog_win32.h"

#include "offset_edit.h"
#include "session_win32.h"
#include "texts.h"

namespace spotsmith {

namespace {

const Place kPlaces[] = {
    {kShiftHint, "Static", text::kSelectHint, SS_LEFT, 0, {10, 8, 410, 40}},
    {kShiftList, "ListBox", "", LBS_EXTENDEDSEL | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
     WS_EX_CLIENTEDGE, {10, 42, 410, 200}},
    {kShiftXLabel, "Static", text::kShiftX, SS_LEFT, 0, {10, 212, 100, 228}},
    {kShiftXBox, "Edit", "0", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, {104, 208, 174, 230}},
    {kShiftYLabel, "Static", text::kShiftY, SS_LEFT, 0, {10, 240, 100, 256}},
    {kShiftYBox, "Edit", "0", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, {104, 236, 174, 258}},
    {kShiftMinusNote, "Static", text::kMinusAllowed, SS_LEFT, 0, {180, 240, 330, 256}},
    {kShiftSelectAll, "Button", text::kSelectAll, BS_PUSHBUTTON | WS_TABSTOP, 0, {10, 270, 100, 296}},
    {kShiftRun, "Button", text::kApply, BS_PUSHBUTTON | WS_TABSTOP, 0, {250, 270, 326, 296}},
    {kShiftClose, "Button", text::kCloseButton, BS_PUSHBUTTON | WS_TABSTOP, 0, {334, 270, 410, 296}},
};

}  // namespace

HWND ShiftDialog::Create(HWND owner) {
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  if (!CreateTopLevel(kShiftClass, text::kShiftCaption, style, WS_EX_DLGMODALFRAME, owner, nullptr, Px(420),
                      Px(306)))
    return nullptr;
  PlaceControls(hwnd(), kPlaces, std::size(kPlaces));
  HookKeys(control(kShiftXBox), AmountKeys, this);
  HookKeys(control(kShiftYBox), AmountKeys, this);
  return hwnd();
}

void ShiftDialog::Open(std::vector<HWND> owners, const std::vector<std::string>& paths) {
  HWND list = control(kShiftList);
  // The list is emptied first, so reopening the window does not repeat earlier paths.
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const std::string& p : paths) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.c_str()));
  OpenOver(std::move(owners));
}

bool ShiftDialog::AmountKeys(void*, HWND box, UINT msg, WPARAM wp) {
  // Non-character messages and control characters other than Backspace are passed on unchecked
  // (false).
  if (msg != WM_CHAR || (wp < 0x20 && wp != VK_BACK)) return false;
  DWORD begin = 0, end = 0;
  SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&begin), reinterpret_cast<LPARAM>(&end));
  // ShiftBoxKey gets the current text, the selection and the key. An empty result rejects the key,
  // and returning true swallows it.
  auto after = ShiftBoxKey(WindowText(box), begin, end, static_cast<char>(wp));
  if (!after) return true;
  // A minus sign is not inserted by the edit: the box takes the returned text, the caret goes to
  // position 1, and true stops the edit from adding the sign again.
  if (wp == '-') {
    SetText(box, *after);
    SendMessageA(box, EM_SETSEL, 1, 1);
    return true;
  }
  // Every other accepted key is left to the edit control.
  return false;
}

void ShiftDialog::Run() {
  HWND list = control(kShiftList);
  const LRESULT n = SendMessageA(list, LB_GETSELCOUNT, 0, 0);
  // A negative count, such as an error result, is clamped to 0, so ShiftSelected then gets no
  // indexes.
  std::vector<int> selected(static_cast<size_t>(std::max<LRESULT>(n, 0)));
  if (n > 0) SendMessageA(list, LB_GETSELITEMS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(selected.data()));
  session_.ShiftSelected(selected, OffsetFromText(WindowText(control(kShiftXBox))),
                         OffsetFromText(WindowText(control(kShiftYBox))));
}

LRESULT ShiftDialog::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
    switch (LOWORD(wp)) {
      case kShiftRun: Run(); break;
      // Selecting from index 0 to count-1 selects every line.
      case kShiftSelectAll: SendMessageA(control(kShiftList), LB_SELITEMRANGEEX, 0,
                                         static_cast<LPARAM>(SendMessageA(control(kShiftList), LB_GETCOUNT, 0, 0) - 1));
        break;
      case kShiftClose: Close(); break;
      default: break;
    }
    // Every button click is consumed here; other messages, WM_CLOSE among them, go to ModalWindow.
    return 0;
  }
  return ModalWindow::OnMessage(msg, wp, lp);
}

}  // namespace spotsmith
