#include "main_window_win32.h"

#include <utility>

#include "ascii.h"
#include "files.h"
#include "lintel_texts.h"
#include "message_box_win32.h"

namespace lintel {
namespace {

// Client area and places of the controls at 96 DPI.
constexpr int kClientWidth = 520;
constexpr int kClientHeight = 400;
const winkit::ControlPlace kPlaces[] = {
    {kTitleShadowLabel, "Static", kCaption, SS_LEFT | SS_NOPREFIX, 0, {16, 6, 180, 46}},
    {kTitleLabel, "Static", kCaption, SS_LEFT | SS_NOPREFIX, 0, {20, 6, 184, 46}},  // 60 twips to the right
    {kVersionLabel, "Static", "", SS_LEFT, 0, {190, 26, 290, 44}},
    {kLogoImage, "Static", "", SS_OWNERDRAW, 0, {468, 8, 504, 44}},
    {kAboutLabel, "Static", text::kAboutLabel, SS_LEFT, 0, {16, 52, 504, 70}},
    {kDropHintLabel, "Static", text::kDropHintLabel, SS_LEFT, 0, {18, 84, 504, 102}},
    {kPathEdit, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, {18, 106, 404, 130}},
    {kCheckButton, "Button", text::kCheckButton, BS_PUSHBUTTON | WS_TABSTOP, 0, {412, 105, 502, 131}},
    {kResultFrame, "Button", "", BS_GROUPBOX, 0, {8, 142, 512, 356}},
    {kResultLabel, "Static", text::kResultLabel, SS_LEFT, 0, {20, 158, 300, 176}},
    {kResultList, "ListBox", "", LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
     {20, 178, 500, 346}},
    {kExitButton, "Button", text::kExitButton, BS_PUSHBUTTON | WS_TABSTOP, 0, {412, 364, 502, 392}},
};

// The frame drawn round the path box and its caption.
constexpr RECT kPathFrame = {10, 76, 510, 138};

// ".dde" or ".aya" as the last four characters, in any letter case. A "." is
// never a trail byte, so the last four bytes are the last four characters here.
bool IsScriptName(const std::string& path) {
  if (path.size() < 4) return false;
  const std::string_view ext = std::string_view(path).substr(path.size() - 4);
  return kit::EqualNoCase(ext, ".dde") || kit::EqualNoCase(ext, ".aya");
}

}  // namespace

MainWindow::MainWindow() = default;

MainWindow::~MainWindow() {
  // Destroyed here, while this object's handlers still run (drops revoked).
  if (hwnd() != nullptr) DestroyWindow(hwnd());
  if (font_ != nullptr) DeleteObject(font_);
  if (title_font_ != nullptr) DeleteObject(title_font_);
}

HWND MainWindow::Create(HINSTANCE instance, int show, bool quit_on_close) {
  quit_on_close_ = quit_on_close;
  RegisterWindowClass(instance, kMainWindowClass);
  dpi_ = winkit::DpiOf(nullptr);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  const SIZE outer = winkit::OuterSize(Px(kClientWidth), Px(kClientHeight), style);
  if (Window::Create(instance, kMainWindowClass, kCaption, style, 0, CW_USEDEFAULT, CW_USEDEFAULT, outer.cx,
                     outer.cy) == nullptr)
    return nullptr;
  // Start-up: the state, the version, an empty path; then show, modeless.
  check_.ResetCheckState();
  SetWindowTextA(Item(kVersionLabel), (std::string("Ver.") + kVersion).c_str());
  SetWindowTextA(Item(kPathEdit), "");
  ShowWindow(hwnd(), show);
  UpdateWindow(hwnd());
  return hwnd();
}

LRESULT MainWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (drop_ && drop_->HandleMessage(msg, wp, lp)) return 0;
  switch (msg) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_COMMAND:
      if (HIWORD(wp) == BN_CLICKED && LOWORD(wp) == kCheckButton) CheckClicked();
      if (HIWORD(wp) == BN_CLICKED && LOWORD(wp) == kExitButton) DestroyWindow(hwnd());  // unload
      return 0;
    case WM_CTLCOLORSTATIC: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lp));
      if (id != kTitleShadowLabel && id != kTitleLabel) break;
      // The title lettering: a grey copy under a navy one, both transparent.
      auto dc = reinterpret_cast<HDC>(wp);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, id == kTitleShadowLabel ? RGB(150, 150, 160) : RGB(0, 40, 120));
      return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (item->CtlID == kLogoImage) {
        DrawLogo(*item);
        return TRUE;
      }
      break;
    }
    case WM_PAINT:
      Paint();
      return 0;
    case WM_DESTROY:
      drop_.reset();  // RevokeDragDrop
      if (quit_on_close_) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return Window::OnMessage(msg, wp, lp);
}

void MainWindow::OnCreate() {
  font_ = winkit::CreateDpiFont("MS UI Gothic", 9, dpi_);
  title_font_ = winkit::CreateDpiFont("Times New Roman", 22, dpi_, FW_BOLD, true);
  for (const winkit::ControlPlace& p : kPlaces) {
    const bool title = p.id == kTitleShadowLabel || p.id == kTitleLabel;
    winkit::CreateControl(hwnd(), p, dpi_, title ? title_font_ : font_);
  }
  // Drops: through OLE for the shell's drags (handled after the drag has ended,
  // so that the source is not kept waiting), and as WM_DROPFILES.
  drop_ = std::make_unique<winkit::FileDrop>(
      hwnd(), [this](std::vector<std::string> files, POINT) { AcceptDrop(files); },
      [this](POINT screen) {
        ScreenToClient(hwnd(), &screen);
        return IsDropTarget(screen);
      });
}

bool MainWindow::IsDropTarget(POINT client) const {
  RECT r;
  GetClientRect(hwnd(), &r);
  if (!PtInRect(&r, client)) return false;
  HWND at = ChildWindowFromPointEx(hwnd(), client, CWP_SKIPINVISIBLE);
  if (at == nullptr || at == hwnd()) return true;
  switch (GetDlgCtrlID(at)) {
    case kPathEdit:
    case kResultFrame:
    case kResultList:
    case kResultLabel:
    case kAboutLabel:
    case kDropHintLabel:
      return true;
    default:
      return false;  // the buttons, the version, the title and the picture
  }
}

void MainWindow::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd(), &ps);
  RECT frame = winkit::Scale(kPathFrame, dpi_);
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  EndPaint(hwnd(), &ps);
}

// The picture: a small lintel over two posts.
void MainWindow::DrawLogo(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  const int w = r.right - r.left, h = r.bottom - r.top;
  HBRUSH stone = CreateSolidBrush(RGB(150, 120, 90));
  HBRUSH beam = CreateSolidBrush(RGB(0, 40, 120));
  const RECT left = {r.left + w / 6, r.top + h / 3, r.left + w / 3, r.bottom};
  const RECT right = {r.right - w / 3, r.top + h / 3, r.right - w / 6, r.bottom};
  const RECT top = {r.left, r.top + h / 8, r.right, r.top + h / 3};
  FillRect(dc, &left, stone);
  FillRect(dc, &right, stone);
  FillRect(dc, &top, beam);
  DeleteObject(stone);
  DeleteObject(beam);
}

void MainWindow::EnableButtons(bool enable) {
  EnableWindow(Item(kExitButton), enable);
  EnableWindow(Item(kCheckButton), enable);
}

void MainWindow::CheckClicked() {
  const std::string path = winkit::WindowText(Item(kPathEdit));
  if (path.empty()) return;
  if (!imagekit::PathExists(path)) {
    ShowBox(text::kNoSuchFile);
    return;
  }
  EnableButtons(false);
  check_.CheckScript(path);
  EnableButtons(true);
}

void MainWindow::AcceptDrop(const std::vector<std::string>& files) {
  EnableButtons(false);
  if (files.size() >= 2) {
    ShowBox(text::kSeveralFiles);
  } else if (files.size() == 1) {
    const std::string& path = files[0];
    if (IsScriptName(path)) {
      SetWindowTextA(Item(kPathEdit), path.c_str());
      check_.CheckScript(path);
    } else {
      ShowBox(std::string(text::kNotSupported) + "\r" + text::kCornerOpen + path + text::kCornerClose);
    }
  }
  EnableButtons(true);
}

void MainWindow::ClearList() {
  SendMessageA(Item(kResultList), LB_RESETCONTENT, 0, 0);
  list_extent_ = 0;
  SendMessageA(Item(kResultList), LB_SETHORIZONTALEXTENT, 0, 0);
}

void MainWindow::AppendRow(const std::string& row) {
  HWND list = Item(kResultList);
  SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
  // Let the list scroll sideways to the end of its longest row.
  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, font_);
  SIZE size{};
  GetTextExtentPoint32A(dc, row.data(), static_cast<int>(row.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  if (size.cx + Px(8) > list_extent_) {
    list_extent_ = size.cx + Px(8);
    SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(list_extent_), 0);
  }
}

// An OK box with the program's title and no icon.
void MainWindow::ShowBox(const std::string& text) { winkit::MessageBoxPrompt(hwnd(), kCaption).Tell(text); }

}  // namespace lintel
