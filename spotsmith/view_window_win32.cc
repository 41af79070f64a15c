/*
 * Builds and drives the main editing window: the menu bar, controls placed from a table, the three
 * lists, the offset edit boxes and the picture child, and forwards each user action to the
 * session. Create must run first; it places the controls, attaches file dropping, fills the lists
 * and sizes the window around the picture. WM_COMMAND reaches OnCommand through OnMessage, while
 * BoxKeys filters typing and arrow steps in the two offset boxes before the edit controls see
 * them. One grey brush paints the disabled offset boxes and is freed on WM_DESTROY.
 */
#include "view_window_win32.h"

#include <algorithm>

#include "numtext.h"
#include "session_win32.h"
#include "texts.h"

namespace spotsmith {

namespace {

constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX;
// Client size in unscaled units, used when the window is first created. Create then resizes it:
// the width never drops below this, and the height comes from the picture alone.
constexpr int kClientWidth = 660;
constexpr int kClientHeight = 590;

// Each entry gives an id, a window class, a caption, a style, an extended style and a rectangle in
// unscaled units. The picture is not listed; Create makes it separately.
const Place kPlaces[] = {
    {kModeLabel, "Static", text::kModeLabel, kLabel, 0, {10, 10, 70, 26}},
    {kModeBox, "ComboBox", "", kList, 0, {72, 6, 222, 200}},
    {kKindLabel, "Static", text::kKindLabel, kLabel, 0, {232, 10, 292, 26}},
    {kKindBox, "ComboBox", "", kList, 0, {294, 6, 404, 200}},
    {kColourLabel, "Static", text::kColourLabel, kLabel, 0, {414, 10, 470, 26}},
    {kColourBox, "ComboBox", "", kList, 0, {472, 6, 542, 200}},
    {kLogo, "Static", text::kLogo, SS_CENTER | SS_NOTIFY | SS_SUNKEN, 0, {560, 6, 650, 26}},
    {kVersionLabel, "Static", "", kLabel, 0, {570, 32, 650, 48}},
    {kOffsetFrame, "Button", text::kOffsetFrame, BS_GROUPBOX, 0, {10, 30, 190, 66}},
    {kXLabel, "Static", "X", kLabel, 0, {18, 45, 30, 61}},
    {kXBox, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, {32, 42, 92, 62}},
    {kYLabel, "Static", "Y", kLabel, 0, {100, 45, 112, 61}},
    {kYBox, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, {114, 42, 174, 62}},
    {kMakeGaoCheck, "Button", text::kMakeGao, BS_AUTOCHECKBOX | WS_TABSTOP, 0, {200, 42, 340, 62}},
    {kApplyButton, "Button", text::kApply, kButton, 0, {344, 38, 404, 64}},
    {kExitButton, "Button", text::kExit, kButton, 0, {408, 38, 468, 64}},
    {kDecideButton, "Button", text::kDecide, kButton, 0, {10, 70, 70, 94}},
    {kClearRegionButton, "Button", text::kClear, kButton, 0, {74, 70, 134, 94}},
    {kRedrawButton, "Button", text::kRedraw, kButton, 0, {138, 70, 198, 94}},
    {kPointerX, "Static", "", kLabel, 0, {220, 74, 300, 92}},
    {kPointerY, "Static", "", kLabel, 0, {304, 74, 384, 92}},
};

// Menu ids share WM_COMMAND with control ids, so they start at 301, apart from the control ids
// that start at 201.
HMENU BuildMenu() {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, kMenuOpen, text::kMenuOpen);
  AppendMenuA(file, MF_STRING, kMenuExit, text::kMenuExit);
  HMENU edit = CreatePopupMenu();
  AppendMenuA(edit, MF_STRING, kMenuChange, text::kMenuChange);
  AppendMenuA(edit, MF_STRING, kMenuPassword, text::kMenuPassword);
  HMENU view = CreatePopupMenu();
  AppendMenuA(view, MF_STRING, kMenuLayers, text::kMenuLayers);
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), text::kMenuFile);
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), text::kMenuEdit);
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), text::kMenuView);
  return bar;
}

// Selecting the first entry after filling means each list starts with a choice instead of a blank.
void Fill(HWND combo, const char* const* items, size_t n) {
  for (size_t i = 0; i < n; ++i) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(items[i]));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
}

}  // namespace

HWND ViewWindow::Create() {
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  // If creation fails, nothing else is built and null is returned.
  if (!CreateTopLevel(kViewClass, text::kTitle, style, 0, nullptr, BuildMenu(), Px(kClientWidth),
                      Px(kClientHeight)))
    return nullptr;
  PlaceControls(hwnd(), kPlaces, std::size(kPlaces));
  // Dropped paths go straight to the session; the drop point is ignored.
  drop_ = std::make_unique<winkit::FileDrop>(
      hwnd(), [this](std::vector<std::string> paths, POINT) { session_.DroppedFiles(paths); });
  Fill(control(kModeBox), kModeNames, std::size(kModeNames));
  Fill(control(kKindBox), kKindNames, std::size(kKindNames));
  // The colour list is filled from kLineColours in table order, and line_colour maps the selection
  // back to the table by the same index.
  for (const LineColour& c : kLineColours)
    SendMessageA(control(kColourBox), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.name));
  SendMessageA(control(kColourBox), CB_SETCURSEL, 0, 0);
  SetText(control(kVersionLabel), text::kVersion);
  // Both offset boxes share BoxKeys, with this window as the context.
  HookKeys(control(kXBox), BoxKeys, this);
  HookKeys(control(kYBox), BoxKeys, this);
  picture_.Create(hwnd(), kPicture);
  // The picture's client area is exactly its pixels.
  RECT r = {0, 0, kPictureWidth, kPictureHeight};
  AdjustWindowRectEx(&r, WS_CHILD, FALSE, WS_EX_CLIENTEDGE);
  SetWindowPos(picture_.hwnd(), nullptr, Px(10), Px(100), r.right - r.left, r.bottom - r.top, SWP_NOZORDER);
  // The width is the larger of the scaled base width and the picture plus a 10-unit margin on each
  // side. The height is the 100-unit top band, plus a 10-unit bottom margin, plus the picture. For
  // example, at scale 1 with a bordered picture 700 pixels wide: max(660, 20+700) = 720.
  RECT client = {0, 0, std::max<LONG>(Px(kClientWidth), Px(10) * 2 + r.right - r.left),
                 Px(100) + Px(10) + r.bottom - r.top};
  // Converting with TRUE counts the menu bar, so the bar does not take height from the picture.
  AdjustWindowRectEx(&client, style, TRUE, 0);
  SetWindowPos(hwnd(), nullptr, 0, 0, client.right - client.left, client.bottom - client.top,
               SWP_NOMOVE | SWP_NOZORDER);
  // Mode 0 and kind 0 match the first entries that Fill selected, so the controls start enabled
  // consistently.
  ShowMode(0);
  ShowKind(0);
  return hwnd();
}

void ViewWindow::ShowOffsets(const std::string& x, const std::string& y) {
  SetText(control(kXBox), x);
  SetText(control(kYBox), y);
}

void ViewWindow::ShowPointer(int x, int y) {
  SetText(control(kPointerX), "X:" + Number(x));
  SetText(control(kPointerY), "Y:" + Number(y));
}

void ViewWindow::BlankPointer() {
  SetText(control(kPointerX), "");
  SetText(control(kPointerY), "");
}

bool ViewWindow::make_gao() const { return SendMessageA(control(kMakeGaoCheck), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void ViewWindow::ShowMode(int mode) {
  const bool offsets = mode == 0;
  // Mode 0 is offset editing; any other mode greys the offset controls and switches the picture to
  // its region pointer.
  for (int id : {kOffsetFrame, kXLabel, kYLabel, kXBox, kYBox}) EnableWindow(control(id), offsets);
  picture_.set_region_pointer(!offsets);
  // Repainting makes the boxes send their colour messages again, so they gain or lose the grey
  // background handled in OnMessage.
  InvalidateRect(control(kXBox), nullptr, TRUE);
  InvalidateRect(control(kYBox), nullptr, TRUE);
}

void ViewWindow::ShowKind(int kind) {
  // Only the polygon kind uses the decide button.
  EnableWindow(control(kDecideButton), kind == static_cast<int>(RegionKind::kPolygon));
}

COLORREF ViewWindow::line_colour() const {
  LRESULT i = SendMessageA(control(kColourBox), CB_GETCURSEL, 0, 0);
  // CB_GETCURSEL returns CB_ERR (-1) when nothing is selected; that, or any index past the table,
  // falls back to the first colour.
  if (i < 0 || i >= static_cast<LRESULT>(std::size(kLineColours))) i = 0;
  const LineColour& c = kLineColours[i];
  return RGB(c.r, c.g, c.b);
}

// Returns true to swallow the message before the edit control sees it.
bool ViewWindow::BoxKeys(void* context, HWND box, UINT msg, WPARAM wp) {
  auto* self = static_cast<ViewWindow*>(context);
  if (msg == WM_CHAR) {
    // Control characters other than backspace pass through untouched.
    if (wp < 0x20 && wp != VK_BACK) return false;  // Ctrl shortcuts, Tab, Enter
    DWORD begin = 0, end = 0;
    SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&begin), reinterpret_cast<LPARAM>(&end));
    // The key is judged against the current text and selection. An empty result from OffsetBoxKey
    // swallows the key, so the box keeps its text; the tests show 9 typed after 3276 being
    // refused.
    return !OffsetBoxKey(WindowText(box), begin, end, static_cast<char>(wp)).has_value();
  }
  if (wp != VK_UP && wp != VK_DOWN) return false;
  // Only Up and Down are handled here, and Shift picks the larger step. From 6, Up gives 7, and
  // Shift+Down twice gives -13, a step of 10 each.
  const int step = BoxStep(wp == VK_UP ? Arrow::kUp : Arrow::kDown, GetKeyState(VK_SHIFT) < 0);
  const int16_t value = Moved(OffsetFromText(WindowText(box)), step);
  (void)self;
  SetText(box, Trimmed(int{value}));
  // Setting both selection ends to 0x7FFF puts the caret after the rewritten text.
  SendMessageA(box, EM_SETSEL, 0x7FFF, 0x7FFF);
  return true;
}

void ViewWindow::OnCommand(int id, int code) {
  switch (id) {
    case kXBox:
    case kYBox:
      // id == kXBox tells the session which axis changed.
      if (code == EN_CHANGE) session_.OffsetTextChanged(id == kXBox, WindowText(control(id)));
      return;
    case kModeBox:
      if (code == CBN_SELCHANGE)
        session_.SetMode(static_cast<int>(SendMessageA(control(kModeBox), CB_GETCURSEL, 0, 0)));
      return;
    case kKindBox:
      if (code == CBN_SELCHANGE)
        session_.SetKind(static_cast<int>(SendMessageA(control(kKindBox), CB_GETCURSEL, 0, 0)));
      return;
    case kColourBox:
      if (code == CBN_SELCHANGE) {
        picture_.set_line_colour(line_colour());
        picture_.Redraw();
      }
      return;
    case kLogo:
      if (code == STN_CLICKED) session_.OpenMakerPage();
      return;
    default:
      break;
  }
  // BN_CLICKED and the code that menus send are both zero; any other notification is ignored.
  if (code != BN_CLICKED && code != 0) return;
  switch (id) {
    case kApplyButton: session_.ApplyFromButton(); break;
    case kExitButton:
    // The exit button, the exit menu item and WM_CLOSE all take the same session path.
    case kMenuExit: session_.RequestExit(); break;
    // Decide and Clear return a result, and the session reacts to it.
    case kDecideButton: session_.React(session_.region().Decide()); break;
    case kClearRegionButton: session_.React(session_.region().Clear()); break;
    case kRedrawButton: picture_.Redraw(); break;
    case kMenuOpen: session_.OpenFileDialog(); break;
    case kMenuChange: session_.OpenShiftDialog(); break;
    case kMenuPassword: session_.AskPassword(); break;
    case kMenuLayers: session_.ShowLayerWindow(); break;
    default: break;
  }
}

LRESULT ViewWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // The drop helper sees every message first and swallows the ones it handles.
  if (drop_ && drop_->HandleMessage(msg, wp, lp)) return 0;
  // drop_ is released before the window goes away, so later messages skip the drop check.
  if (msg == WM_DESTROY) drop_.reset();
  switch (msg) {
    case WM_COMMAND:
      OnCommand(LOWORD(wp), HIWORD(wp));
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      HWND c = reinterpret_cast<HWND>(lp);
      // Only disabled offset boxes get the grey. A disabled edit control sends WM_CTLCOLORSTATIC
      // instead of WM_CTLCOLOREDIT, which is why both messages are handled.
      if ((c == control(kXBox) || c == control(kYBox)) && !IsWindowEnabled(c)) {
        SetBkColor(reinterpret_cast<HDC>(wp), RGB(224, 224, 224));
        return reinterpret_cast<LRESULT>(grey_);
      }
      break;
    }
    case WM_CLOSE:
      // Close does not destroy the window here; the session asks its questions first, and a No
      // leaves the window open.
      session_.RequestExit();
      return 0;
    case WM_DESTROY:
      // The brush is set to null after deletion so that it is not handed out again.
      DeleteObject(grey_);
      grey_ = nullptr;
      break;
    default:
      break;
  }
  return Default(msg, wp, lp);
}

}  // namespace spotsmith
