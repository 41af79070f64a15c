/*
 * Builds the layer tool window from the kPlaces table and turns its list selections, check box
 * toggles and button clicks into calls on the Session. The Session in turn refills the list and
 * switches through SetLines, Select and ShowFlags. While those refills run, refilling_ stops
 * OnMessage from passing the list's and switches' notifications back to the session. Files dropped
 * on the window go through a FileDrop straight to Session::DroppedFiles.
 */
#include "layer_window_win32.h"

#include "session_win32.h"
#include "texts.h"

namespace spotsmith {

namespace {

// Shared by the seven push buttons; WS_TABSTOP lets the dialog-message handling in the message
// loop move the focus to them with Tab.
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;

// Each entry gives the control id, window class, caption, style, extended style and rectangle that
// PlaceControls uses to create the control.
const Place kPlaces[] = {
    {kLayerList, "ListBox", "", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
     WS_EX_CLIENTEDGE, {10, 10, 430, 200}},
    {kShowCheck, "Button", text::kShow, BS_AUTOCHECKBOX | WS_TABSTOP, 0, {10, 208, 150, 226}},
    {kTransparentCheck, "Button", text::kTransparent, BS_AUTOCHECKBOX | WS_TABSTOP, 0, {160, 208, 360, 226}},
    {kToFrontButton, "Button", text::kToFront, kButton, 0, {10, 234, 80, 260}},
    {kForwardButton, "Button", text::kForward, kButton, 0, {84, 234, 154, 260}},
    {kBackwardButton, "Button", text::kBackward, kButton, 0, {158, 234, 228, 260}},
    {kToBackButton, "Button", text::kToBack, kButton, 0, {232, 234, 302, 260}},
    {kRemoveButton, "Button", text::kRemove, kButton, 0, {10, 266, 80, 292}},
    {kClearButton, "Button", text::kClear, kButton, 0, {84, 266, 154, 292}},
    {kAddButton, "Button", text::kAdd, kButton, 0, {360, 266, 430, 292}},
};

}  // namespace

HWND LayerWindow::Create(HWND owner) {
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  // When the top-level window cannot be created, no controls or drop handler are made and the
  // caller gets nullptr.
  if (!CreateTopLevel(kLayerClass, text::kLayerCaption, style, WS_EX_TOOLWINDOW, owner, nullptr, Px(440),
                      Px(300)))
    return nullptr;
  PlaceControls(hwnd(), kPlaces, std::size(kPlaces));
  // The drop point is ignored; only the dropped paths reach the session, in the order the FileDrop
  // reports them.
  drop_ = std::make_unique<winkit::FileDrop>(
      hwnd(), [this](std::vector<std::string> paths, POINT) { session_.DroppedFiles(paths); });
  return hwnd();
}

void LayerWindow::SetLines(const std::vector<std::string>& lines) {
  // Stays set for the whole refill, so any selection notification the list sends meanwhile is not
  // forwarded.
  refilling_ = true;
  HWND list = control(kLayerList);
  // Redraw is off while the strings are added, so the list is repainted once at the end by the
  // InvalidateRect below.
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  int extent = 0;
  HDC dc = GetDC(list);
  // Widths are measured with UiFont; the old font is put back before the DC is released.
  HGDIOBJ old = SelectObject(dc, UiFont());
  for (const std::string& line : lines) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SIZE size{};
    GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &size);
    extent = std::max(extent, static_cast<int>(size.cx) + Px(8));
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  // Sets how far the horizontal scroll bar can scroll, so the end of a long path can be brought
  // into view.
  SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent), 0);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
  refilling_ = false;
}

void LayerWindow::Select(int i) { SendMessageA(control(kLayerList), LB_SETCURSEL, static_cast<WPARAM>(i), 0); }

// LB_GETCURSEL yields LB_ERR, which is -1, when no line is selected; callers test for a negative
// result.
int LayerWindow::selected() const { return static_cast<int>(SendMessageA(control(kLayerList), LB_GETCURSEL, 0, 0)); }

void LayerWindow::ShowFlags(bool shown, bool transparent) {
  refilling_ = true;
  SendMessageA(control(kShowCheck), BM_SETCHECK, shown ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessageA(control(kTransparentCheck), BM_SETCHECK, transparent ? BST_CHECKED : BST_UNCHECKED, 0);
  refilling_ = false;
}

void LayerWindow::ClearFlags() { ShowFlags(false, false); }

LRESULT LayerWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // The drop handler sees every message first; a message it handles is answered with 0 and goes no
  // further.
  if (drop_ && drop_->HandleMessage(msg, wp, lp)) return 0;
  // The handler is released on WM_DESTROY, before the window is gone; the message still goes on to
  // Default.
  if (msg == WM_DESTROY) drop_.reset();
  switch (msg) {
    case WM_COMMAND: {
      const int id = LOWORD(wp), code = HIWORD(wp);
      if (id == kLayerList) {
        if (code == LBN_SELCHANGE && !refilling_) session_.SelectLayer(selected());
        return 0;
      }
      if (code != BN_CLICKED) return 0;
      switch (id) {
        case kShowCheck:
        case kTransparentCheck: {
          if (refilling_ || selected() < 0) return 0;
          // An auto check box has already flipped its state when BN_CLICKED arrives, so this reads
          // the new state.
          const bool ticked = SendMessageA(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
          if (id == kShowCheck) {
            session_.SetShown(ticked);
          } else {
            session_.SetTransparent(ticked);
          }
          return 0;
        }
        case kToFrontButton: session_.Reorder(Order::kToFront); return 0;
        case kForwardButton: session_.Reorder(Order::kForward); return 0;
        case kBackwardButton: session_.Reorder(Order::kBackward); return 0;
        case kToBackButton: session_.Reorder(Order::kToBack); return 0;
        case kRemoveButton: session_.RemoveCurrent(); return 0;
        case kClearButton: session_.ClearAll(); return 0;
        case kAddButton: session_.OpenFileDialog(); return 0;
        default: return 0;
      }
    }
    // Closing only hides the window, so it and its list remain for the next time it is shown.
    case WM_CLOSE:
      ShowWindow(hwnd(), SW_HIDE);
      return 0;
    default:
      break;
  }
  return Default(msg, wp, lp);
}

}  // namespace spotsmith
