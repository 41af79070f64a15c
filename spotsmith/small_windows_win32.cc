/*
 * Implements the editor's small windows. ModalWindow imitates modality without blocking: OpenOver
 * disables the given owners that are enabled and remembers only those, and Close re-enables
 * exactly those and hides the window. RegionTextWindow hides on close and keeps its text, and
 * BusyWindow gives itself a shaped region. PasswordBox reuses one window across opens and hands
 * the typed text to a callback. ShowResult runs its own message loop until its window closes.
 */
#include "small_windows_win32.h"

#include "texts.h"

namespace spotsmith {

void ModalWindow::OpenOver(std::vector<HWND> owners) {
  disabled_.clear();
  for (HWND h : owners) {
    // Owners that are already disabled are not recorded, so Close will not enable a window that
    // something else disabled.
    if (h && IsWindowEnabled(h)) {
      EnableWindow(h, FALSE);
      disabled_.push_back(h);
    }
  }
  ShowWindow(hwnd(), SW_SHOW);
  SetForegroundWindow(hwnd());
}

void ModalWindow::Close() {
  for (HWND h : disabled_) EnableWindow(h, TRUE);
  // Activation goes back to the first owner, so the focus stays in the program when this window
  // hides.
  if (!disabled_.empty()) SetActiveWindow(disabled_.front());
  disabled_.clear();
  // The window is hidden, not destroyed, so it can be opened again.
  ShowWindow(hwnd(), SW_HIDE);
}

LRESULT ModalWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CLOSE) {
    Close();
    return 0;
  }
  return Default(msg, wp, lp);
}

// Region text

HWND RegionTextWindow::Create(HWND owner) {
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
  if (!CreateTopLevel(kTextClass, text::kTextCaption, style, WS_EX_TOOLWINDOW, owner, nullptr, Px(480), Px(200)))
    return nullptr;
  const Place p[] = {{kRegionText, "Edit", "",
                      ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
                      WS_EX_CLIENTEDGE, {0, 0, 480, 200}}};
  PlaceControls(hwnd(), p, 1);
  return hwnd();
}

void RegionTextWindow::SetRegionText(const std::string& t) { SetText(Item(hwnd(), kRegionText), t); }

LRESULT RegionTextWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_COMMAND:
      if (LOWORD(wp) == kRegionText && HIWORD(wp) == EN_SETFOCUS)
        PostMessageA(Item(hwnd(), kRegionText), EM_SETSEL, 0, -1);
      return 0;
    case WM_SIZE:
      // For WM_SIZE, lp holds the new client width and height, so the edit always fills the client
      // area.
      MoveWindow(Item(hwnd(), kRegionText), 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
      return 0;
    case WM_CLOSE:
      // Hiding rather than destroying keeps the window and its text for the next time it is shown.
      ShowWindow(hwnd(), SW_HIDE);
      return 0;
    default:
      break;
  }
  return Default(msg, wp, lp);
}

// Busy window

HWND BusyWindow::Create(HWND owner) {
  const int w = Px(240), h = Px(90);
  if (!CreateTopLevel(kBusyClass, text::kBusyCaption, WS_POPUP | WS_BORDER, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, owner,
                      nullptr, w, h))
    return nullptr;
  const Place p[] = {
      {kBusyLine, "Static", text::kBusyCaption, SS_CENTER, 0, {20, 24, 220, 42}},
      {kBusyNote, "Static", text::kBusyNote, SS_CENTER, 0, {20, 48, 220, 66}},
  };
  PlaceControls(hwnd(), p, std::size(p));
  // Two rectangles combined by exclusive or, then a rounded rectangle added.
  RECT client{};
  GetClientRect(hwnd(), &client);
  HRGN outer = CreateRectRgn(0, 0, client.right, client.bottom);
  HRGN inner = CreateRectRgn(Px(6), Px(6), client.right - Px(6), client.bottom - Px(6));
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(shape, outer, inner, RGN_XOR);
  // The XOR left a frame 6 units wide around the edge. This rounded panel, inset 10, fills the
  // middle and leaves a gap between the two. The +1 is there because region right and bottom edges
  // are exclusive.
  HRGN round = CreateRoundRectRgn(Px(10), Px(10), client.right - Px(10) + 1, client.bottom - Px(10) + 1, 15, 15);
  CombineRgn(shape, shape, round, RGN_OR);
  DeleteObject(outer);
  DeleteObject(inner);
  DeleteObject(round);
  // The sources are deleted because CombineRgn copied their area into shape.
  SetWindowRgn(hwnd(), shape, FALSE);  // the window owns the region now
  return hwnd();
}

LRESULT BusyWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CTLCOLORSTATIC) {
    SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
    // A system colour brush is returned, so nothing has to free it.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  }
  return Default(msg, wp, lp);
}

// Result window

namespace {

class ResultWindow : public ModalWindow {
 public:
  HWND Create(HWND owner, const std::string& t) {
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    if (!CreateTopLevel(kResultClass, text::kResultCaption, style, 0, owner, nullptr, Px(480), Px(300)))
      return nullptr;
    const Place p[] = {
        {kResultText, "Edit", "",
         ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP,
         WS_EX_CLIENTEDGE, {8, 8, 472, 256}},
        {kResultClose, "Button", text::kCloseButton, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, {392, 264, 472, 292}},
    };
    PlaceControls(hwnd(), p, std::size(p));
    SetText(Item(hwnd(), kResultText), t);
    return hwnd();
  }
  // Cleared when the window closes, which ends ShowResult's loop.
  bool open = true;

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    if ((msg == WM_COMMAND && LOWORD(wp) == kResultClose) || msg == WM_CLOSE) {
      Close();
      open = false;
      return 0;
    }
    return ModalWindow::OnMessage(msg, wp, lp);
  }
};

}  // namespace

void ShowResult(const std::vector<HWND>& owners, const std::string& t) {
  ResultWindow window;
  // The first owner is both the window's owner and the anchor for its position.
  HWND main = owners.empty() ? nullptr : owners.front();
  if (!window.Create(main, t)) return;
  if (main) {
    RECT r{};
    GetWindowRect(main, &r);
    // The top-left corner is aligned with the main window, and the size is kept.
    SetWindowPos(window.hwnd(), nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
  window.OpenOver(owners);
  SetFocus(Item(window.hwnd(), kResultClose));
  MSG m;
  // The loop ends when the window closes, or when GetMessage returns 0 for WM_QUIT or -1 for an
  // error.
  while (window.open && GetMessageA(&m, nullptr, 0, 0) > 0) {
    // IsDialogMessage gives the window Tab movement and Enter for its default button.
    if (IsDialogMessageA(window.hwnd(), &m)) continue;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  // Still open here means the loop ended on WM_QUIT. The owners are re-enabled and the quit is
  // posted again with its code, so the outer loop exits too.
  if (window.open) {
    window.Close();
    PostQuitMessage(static_cast<int>(m.wParam));  // WM_QUIT belongs to the outer loop
  }
}

// Password box

HWND PasswordBox::Open(std::vector<HWND> owners, const std::string& prefill,
                       std::function<void(const std::string&)> answer) {
  answer_ = std::move(answer);
  // Only the first open creates the window, with the first owner it is given. Later opens reuse it
  // and change only the prefill and the callback.
  if (!hwnd()) {
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    if (!CreateTopLevel(kPasswordClass, text::kTitle, style, WS_EX_DLGMODALFRAME,
                        owners.empty() ? nullptr : owners.front(), nullptr, Px(360), Px(120)))
      return nullptr;
    const Place p[] = {
        {kPasswordPrompt, "Static", text::kAskPassword, SS_LEFT, 0, {10, 10, 270, 60}},
        {kPasswordOk, "Button", text::kOk, BS_DEFPUSHBUTTON | WS_TABSTOP, 0, {280, 10, 350, 34}},
        {kPasswordCancel, "Button", text::kCancel, BS_PUSHBUTTON | WS_TABSTOP, 0, {280, 40, 350, 64}},
        {kPasswordBox, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, {10, 86, 350, 108}},
    };
    PlaceControls(hwnd(), p, std::size(p));
  }
  SetText(Item(hwnd(), kPasswordBox), prefill);
  OpenOver(std::move(owners));
  SetFocus(Item(hwnd(), kPasswordBox));
  // The whole prefill is selected, so typing replaces it.
  SendMessageA(Item(hwnd(), kPasswordBox), EM_SETSEL, 0, -1);
  return hwnd();
}

LRESULT PasswordBox::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
    if (LOWORD(wp) == kPasswordOk) {
      // The text is read before Close. The callback runs after the owners are enabled again, so it
      // can open other windows.
      const std::string value = WindowText(Item(hwnd(), kPasswordBox));
      Close();
      if (answer_) answer_(value);
    } else if (LOWORD(wp) == kPasswordCancel) {
      // Cancel, like WM_CLOSE, closes the box without calling the callback.
      Close();
    }
    return 0;
  }
  return ModalWindow::OnMessage(msg, wp, lp);
}

}  // namespace spotsmith
