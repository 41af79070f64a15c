/*
 * Builds and runs the converter's window. Create registers the class, sizes the frame for the
 * screen DPI and fills in the controls; WM_CREATE runs OnCreate first, which makes the fonts, the
 * controls from kPlaces and the file-drop hook. A button click goes to RunBatch or AskToEnd and a
 * drop goes to ConvertDropped; both report back through SetBusy, ShowProgress and Ending. folder_
 * follows the edit box through EN_CHANGE; a batch reads and rewrites it, and AskToEnd saves it.
 * drops_running_ covers the window ending while a drop's conversions are still under way.
 */
#include "main_window_win32.h"

#include <utility>

#include "collect.h"
#include "dpi_win32.h"
#include "recaster_texts.h"
#include "settings.h"

namespace recaster {
namespace {

// Client area and places of the controls at 96 DPI.
constexpr int kClientWidth = 480;
// Sizes in 96-DPI pixels; Create scales them by dpi_.
constexpr int kClientHeight = 292;
// Each entry holds the id, window class, text, style, extended style and a rectangle at 96 DPI.
// The shadow lettering is the same text shifted 3 pixels right and down. The combo box's rectangle
// reaches below the client area because a combo box's height includes its dropped list.
const winkit::ControlPlace kPlaces[] = {
    {kTitleShadowLabel, "Static", text::kLettering, SS_LEFT | SS_NOPREFIX, 0, {18, 8, 218, 48}},
    {kTitleLabel, "Static", text::kLettering, SS_LEFT | SS_NOPREFIX, 0, {15, 5, 215, 45}},
    {kVersionLabel, "Static", "", SS_LEFT | SS_NOPREFIX, 0, {224, 28, 320, 46}},
    {kDescriptionLabel, "Static", "", SS_LEFT | SS_NOPREFIX, 0, {16, 58, 468, 112}},
    {kBatchFrame, "Button", text::kFrame, BS_GROUPBOX, 0, {8, 120, 472, 236}},
    {kFolderEdit, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, {20, 142, 380, 166}},
    {kKindCombo, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, {20, 176, 140, 300}},
    {kKindLabel, "Static", text::kKindSuffix, SS_LEFT | SS_NOPREFIX, 0, {146, 180, 460, 198}},
    {kConvertButton, "Button", text::kConvert, BS_PUSHBUTTON | WS_TABSTOP, 0, {388, 141, 460, 167}},
    {kBusyLabel, "Static", text::kBusy, SS_LEFT | SS_NOPREFIX, 0, {20, 208, 380, 226}},
    {kExitButton, "Button", text::kExit, BS_PUSHBUTTON | WS_TABSTOP, 0, {388, 252, 460, 280}},
};

// The decoration under the title lettering.
constexpr RECT kShape = {12, 50, 468, 53};

// The order must match KindAccepts' indices, because the selected index goes to RunBatch
// unchanged.
const char* const kKinds[kKindCount] = {text::kKindAll, text::kKindHpg, text::kKindBmp, text::kKindPng,
                                        text::kKindJpeg};

}  // namespace

MainWindow::MainWindow(std::string program_folder, std::string folder, imagekit::ProcessRunner& runner,
                       kit::Prompt& prompt)
    : program_folder_(std::move(program_folder)), folder_(std::move(folder)), runner_(runner), prompt_(prompt) {}

// The window, and with it the controls that use the fonts, goes before the fonts are deleted.
MainWindow::~MainWindow() {
  if (hwnd() != nullptr) DestroyWindow(hwnd());
  if (font_ != nullptr) DeleteObject(font_);
  if (title_font_ != nullptr) DeleteObject(title_font_);
}

HWND MainWindow::Create(HINSTANCE instance, int show, bool quit_on_close) {
  quit_on_close_ = quit_on_close;
  RegisterWindowClass(instance, kMainWindowClass);
  // The DPI is read before creation because the outer size uses it, and so do the fonts OnCreate
  // makes during WM_CREATE.
  dpi_ = winkit::DpiOf(nullptr);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  const SIZE outer =
      winkit::OuterSize(winkit::Scale(kClientWidth, dpi_), winkit::Scale(kClientHeight, dpi_), style);
  if (Window::Create(instance, kMainWindowClass, text::kCaption, style, 0, CW_USEDEFAULT, CW_USEDEFAULT, outer.cx,
                     outer.cy) == nullptr)
    return nullptr;
  // These texts are set only after Window::Create returns, because the controls exist only once
  // WM_CREATE has run.
  SetWindowTextA(Item(kDescriptionLabel), text::kDescription);
  SetWindowTextA(Item(kFolderEdit), folder_.c_str());
  SetWindowTextA(Item(kVersionLabel), (std::string(text::kVersionLabel) + text::kVersion).c_str());
  HWND kinds = Item(kKindCombo);
  SendMessageA(kinds, CB_RESETCONTENT, 0, 0);
  for (const char* kind : kKinds) SendMessageA(kinds, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
  // Index 0 selects all kinds.
  SendMessageA(kinds, CB_SETCURSEL, 0, 0);
  ShowWindow(hwnd(), show);
  UpdateWindow(hwnd());
  SetFocus(Item(kFolderEdit));
  return hwnd();
}

LRESULT MainWindow::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // The drop helper sees every message first, and a message it handles goes no further.
  if (drop_ && drop_->HandleMessage(msg, wp, lp)) return 0;
  switch (msg) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wp)) {
        case kConvertButton:
          if (HIWORD(wp) == BN_CLICKED) ConvertClicked();
          return 0;
        case kExitButton:
          if (HIWORD(wp) == BN_CLICKED) AskToEnd();
          return 0;
        case kFolderEdit:
          // Updated on every keystroke, so a batch and the saved setting both use the box's
          // current text.
          if (HIWORD(wp) == EN_CHANGE) folder_ = winkit::WindowText(Item(kFolderEdit));
          if (HIWORD(wp) == EN_SETFOCUS) SendMessageA(Item(kFolderEdit), EM_SETSEL, 0, -1);
          return 0;
        default:
          return 0;
      }
    case WM_CLOSE:
      AskToEnd();  // never closed without the question
      return 0;
    case WM_CTLCOLORSTATIC: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lp));
      // Every other static control falls through to default handling.
      if (id != kTitleShadowLabel && id != kTitleLabel) break;
      auto dc = reinterpret_cast<HDC>(wp);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, id == kTitleShadowLabel ? RGB(170, 170, 180) : RGB(120, 30, 20));
      // With a transparent background and a null brush, neither copy of the lettering paints over
      // the other where they overlap.
      return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    case WM_PAINT:
      Paint();
      return 0;
    case WM_DESTROY:
      if (drops_running_ == 0) {
        drop_.reset();
      } else {  // ended inside a drop's wait: the FileDrop is still on the stack, and goes with this object
        // Registration is withdrawn while the handle is still valid; drop_ itself must outlive the
        // AcceptDrop still running on the stack.
        RevokeDragDrop(hwnd());
        DragAcceptFiles(hwnd(), FALSE);
      }
      if (quit_on_close_) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return Window::OnMessage(msg, wp, lp);
}

void MainWindow::OnCreate() {
  // The fonts come first because every control is created with one.
  font_ = winkit::CreateDpiFont("MS UI Gothic", 9, dpi_);
  title_font_ = winkit::CreateDpiFont("Times New Roman", 24, dpi_, FW_BOLD, true);
  for (const winkit::ControlPlace& p : kPlaces) {
    const bool title = p.id == kTitleShadowLabel || p.id == kTitleLabel;
    HWND control = winkit::CreateControl(hwnd(), p, dpi_, title ? title_font_ : font_);
    // The busy label stays hidden until SetBusy(true).
    if (p.id == kBusyLabel) ShowWindow(control, SW_HIDE);
  }
  // Both callbacks capture this; the FileDrop goes in WM_DESTROY or, during a drop, with the
  // object.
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
  // The form, the frame, the description, the kind label, the folder box, the
  // kind selector and both buttons take drops; the lettering, the version and
  // the busy label do not.
  for (int id : {kTitleShadowLabel, kTitleLabel, kVersionLabel, kBusyLabel}) {
    HWND control = Item(id);
    // A hidden busy label does not block drops.
    if (!IsWindowVisible(control)) continue;
    RECT at;
    GetWindowRect(control, &at);
    // Maps the two corners from screen to client coordinates.
    MapWindowPoints(nullptr, hwnd(), reinterpret_cast<POINT*>(&at), 2);
    if (PtInRect(&at, client)) return false;
  }
  return true;
}

void MainWindow::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd(), &ps);
  RECT shape = winkit::Scale(kShape, dpi_);
  // A new brush for each paint, deleted straight after use.
  HBRUSH brush = CreateSolidBrush(RGB(120, 30, 20));
  FillRect(dc, &shape, brush);
  DeleteObject(brush);
  EndPaint(hwnd(), &ps);
}

void MainWindow::SetBusy(bool busy) {
  // A call that comes when there is no window does nothing.
  if (hwnd() == nullptr) return;
  EnableWindow(Item(kConvertButton), !busy);
  EnableWindow(Item(kExitButton), !busy);
  EnableWindow(Item(kFolderEdit), !busy);
  // The text is restored because ShowProgress overwrites it.
  SetWindowTextA(Item(kBusyLabel), text::kBusy);
  ShowWindow(Item(kBusyLabel), busy ? SW_SHOW : SW_HIDE);
  // The focus goes back to the folder box only when nothing holds it and this window is active, so
  // a box elsewhere keeps its focus.
  if (!busy && GetFocus() == nullptr && GetActiveWindow() == hwnd()) SetFocus(Item(kFolderEdit));
  UpdateWindow(hwnd());  // the label shows while the tree is walked
}

void MainWindow::ShowProgress(size_t done, size_t total) {
  if (hwnd() != nullptr) SetWindowTextA(Item(kBusyLabel), ProgressText(done, total).c_str());
}

void MainWindow::ConvertClicked() {
  // CB_GETCURSEL gives -1 when nothing is selected, and KindAccepts accepts nothing at that index.
  const int kind = static_cast<int>(SendMessageA(Item(kKindCombo), CB_GETCURSEL, 0, 0));
  RunBatch(&folder_, kind, runner_, prompt_, *this);
}

void MainWindow::AcceptDrop(const std::vector<std::string>& files) {
  // The counter brackets the conversions so that a WM_DESTROY arriving inside them knows the
  // FileDrop is still in use.
  ++drops_running_;
  ConvertDropped(files, runner_, prompt_, *this);
  --drops_running_;
}

void MainWindow::AskToEnd() {
  // Once Yes has been given, ending_ stops a second question, for example when WM_CLOSE comes
  // again before destruction.
  if (ending_ || !ConfirmExit(prompt_)) return;
  ending_ = true;
  SaveSettings(program_folder_, folder_, prompt_);  // told there when it fails; the end comes either way
  DestroyWindow(hwnd());
}

}  // namespace recaster
