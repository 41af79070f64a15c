/*
 * Builds the checker's form on plain Win32 and runs it. Create registers the class and creates the
 * form; Proc ties each message to its Pre01 object and Handle acts on it. OnCreate builds the
 * controls from kPlaces and takes drops both through OLE and as WM_DROPFILES. A click on the check
 * button, or a single dropped script, goes to check_.CheckScript, while ClearList, AppendRow and
 * ShowBox fill the result list and show message boxes. SingleInstance holds a named mutex and
 * records whether another process had already created it.
 */
#include "pre01.h"

#include <shellapi.h>

#include <utility>

#include "files.h"
#include "file_drop_win32.h"
#include "messages.h"

namespace lintel {
namespace {

// "チェック", "終了", "エラーの内容"
constexpr char kCheckText[] = "\x83\x60\x83\x46\x83\x62\x83\x4e";
constexpr char kExitText[] = "\x8f\x49\x97\xb9";
constexpr char kLabel1Text[] = "\x83\x47\x83\x89\x81\x5b\x82\xcc\x93\xe0\x97\x65";
// "Mirel言語用の括弧対応チェッカーです。"
constexpr char kLabel2Text[] =
    "Mirel\x8c\xbe\x8c\xea\x97\x70\x82\xcc\x8a\x87\x8c\xca\x91\xce\x89\x9e\x83\x60\x83\x46\x83\x62\x83\x4a\x81\x5b"
    "\x82\xc5\x82\xb7\x81\x42";
// "チェックするMirel言語ソースファイルをドロップしてください。"
constexpr char kLabel3Text[] =
    "\x83\x60\x83\x46\x83\x62\x83\x4e\x82\xb7\x82\xe9Mirel\x8c\xbe\x8c\xea\x83\x5c\x81\x5b\x83\x58\x83\x74\x83\x40"
    "\x83\x43\x83\x8b\x82\xf0\x83\x68\x83\x8d\x83\x62\x83\x76\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81"
    "\x42";

// The OLE drop callback stores its files in pending_drop_ and posts this message; Handle then
// takes the files back out. The value sits in the WM_APP range.
constexpr UINT kDropMessage = WM_APP + 1;  // a posted OLE drop

// Client area and places of the controls at 96 DPI.
constexpr int kClientWidth = 520;
constexpr int kClientHeight = 400;
// One child control: its id, window class, first text, styles added to WS_CHILD | WS_VISIBLE, and
// its rectangle at 96 DPI, which OnCreate scales with Px.
struct Place {
  int id;
  const char* cls;
  const char* text;
  DWORD style;
  DWORD ex_style;
  RECT at;  // left, top, right, bottom
};
// The two title labels are offset by 4 pixels at 96 DPI, and 4 * 1440 / 96 = 60 twips. kFrame1
// encloses kLabel1 and kList1.
const Place kPlaces[] = {
    {kLabel10, "Static", kCaption, SS_LEFT | SS_NOPREFIX, 0, {16, 6, 180, 46}},
    {kLabel15, "Static", kCaption, SS_LEFT | SS_NOPREFIX, 0, {20, 6, 184, 46}},  // 60 twips to the right
    {kLblVer, "Static", "", SS_LEFT, 0, {190, 26, 290, 44}},
    {kImage1, "Static", "", SS_OWNERDRAW, 0, {468, 8, 504, 44}},
    {kLabel2, "Static", kLabel2Text, SS_LEFT, 0, {16, 52, 504, 70}},
    {kLabel3, "Static", kLabel3Text, SS_LEFT, 0, {18, 84, 504, 102}},
    {kText1, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, {18, 106, 404, 130}},
    {kCommand2, "Button", kCheckText, BS_PUSHBUTTON | WS_TABSTOP, 0, {412, 105, 502, 131}},
    {kFrame1, "Button", "", BS_GROUPBOX, 0, {8, 142, 512, 356}},
    {kLabel1, "Static", kLabel1Text, SS_LEFT, 0, {20, 158, 300, 176}},
    {kList1, "ListBox", "", LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE,
     {20, 178, 500, 346}},
    {kCommand1, "Button", kExitText, BS_PUSHBUTTON | WS_TABSTOP, 0, {412, 364, 502, 392}},
};

// Shape2: the frame drawn round the path box and its caption.
constexpr RECT kShape2 = {10, 76, 510, 138};

// A negative height asks for the character height in pixels. For example, 9 points at 96 DPI gives
// -MulDiv(9, 96, 72) = -12, and at 144 DPI it gives -18.
HFONT MakeFont(int dpi, int points, int weight, bool italic, const char* face) {
  return CreateFontA(-MulDiv(points, dpi, 72), 0, 0, 0, weight, italic, FALSE, FALSE, SHIFTJIS_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

std::string WindowText(HWND hwnd) {
  // One more byte than the length leaves room for the terminator; the resize then keeps only the
  // count GetWindowTextA returned, so an empty control gives "".
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// ".dde" or ".aya" as the last four characters, in any letter case. A "." is
// never a trail byte, so the last four bytes are the last four characters here.
bool IsScriptName(const std::string& path) {
  // Only ASCII A to Z are lowered, so bytes above 0x7F stay as they are. For example, "a.DDE"
  // gives ".DDE" and then ".dde".
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  for (char& c : ext) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return ext == ".dde" || ext == ".aya";
}

}  // namespace

Pre01::Pre01() = default;

// The form is destroyed while this object still exists, so Handle still runs for WM_DESTROY and
// Proc clears form_. The fonts are deleted only after the controls that used them are gone.
Pre01::~Pre01() {
  if (form_ != nullptr) DestroyWindow(form_);
  if (font_ != nullptr) DeleteObject(font_);
  if (title_font_ != nullptr) DeleteObject(title_font_);
}

HWND Pre01::Create(HINSTANCE instance, int show, bool quit_on_close) {
  // instance_ and dpi_ must be set before CreateWindowExA, because WM_CREATE runs OnCreate inside
  // that call, and OnCreate uses both.
  instance_ = instance;
  quit_on_close_ = quit_on_close;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = Proc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kPre01Class;
  // The class is registered only once per instance, so a second Create in the same process does
  // not try to register it again.
  if (!GetClassInfoExA(instance, kPre01Class, &wc)) RegisterClassExA(&wc);

  HDC screen = GetDC(nullptr);
  dpi_ = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  // The client area is turned into the outer window size by adding the caption and borders that
  // this style brings.
  RECT r = {0, 0, Px(kClientWidth), Px(kClientHeight)};
  AdjustWindowRectEx(&r, style, FALSE, 0);
  // this goes in as lpCreateParams, where Proc picks it up. The returned handle is not kept,
  // because Proc has already set form_ at WM_NCCREATE.
  CreateWindowExA(0, kPre01Class, kCaption, style, CW_USEDEFAULT, CW_USEDEFAULT, r.right - r.left,
                  r.bottom - r.top, nullptr, nullptr, instance, this);
  if (form_ == nullptr) return nullptr;
  // Start-up: the state, the version, an empty path; then show, modeless.
  check_.ResetCheckState();
  SetWindowTextA(Item(kLblVer), (std::string("Ver.") + kVersion).c_str());
  SetWindowTextA(Item(kText1), "");
  ShowWindow(form_, show);
  UpdateWindow(form_);
  return form_;
}

// Messages that arrive before WM_NCCREATE find no object in GWLP_USERDATA and go to
// DefWindowProcA. After WM_NCDESTROY the link is cut and form_ is set to null, so the destructor
// does not destroy the form a second time.
LRESULT CALLBACK Pre01::Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<Pre01*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
    self->form_ = hwnd;
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Pre01*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcA(hwnd, msg, wp, lp);
  const LRESULT result = self->Handle(msg, wp, lp);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    self->form_ = nullptr;
  }
  return result;
}

LRESULT Pre01::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_COMMAND:
      if (HIWORD(wp) == BN_CLICKED && LOWORD(wp) == kCommand2) Command2Click();
      if (HIWORD(wp) == BN_CLICKED && LOWORD(wp) == kCommand1) DestroyWindow(form_);  // unload
      return 0;
    case WM_DROPFILES: {
      auto drop = reinterpret_cast<HDROP>(wp);
      POINT pt{};
      // DragQueryPoint gives client coordinates, which is what IsDropTarget takes. The names are
      // copied before DragFinish frees the drop handle, and a drop that lands outside the targets
      // is dropped after it is freed.
      const bool here = DragQueryPoint(drop, &pt) != 0 && IsDropTarget(pt);
      std::vector<std::string> files = DroppedFiles(drop);
      DragFinish(drop);
      if (here) AcceptDrop(files);
      return 0;
    }
    case kDropMessage: {
      // After the move the vector is left in an unspecified state; clear makes it empty for the
      // next OLE drop.
      std::vector<std::string> files = std::move(pending_drop_);
      pending_drop_.clear();
      AcceptDrop(files);
      return 0;
    }
    case WM_CTLCOLORSTATIC: {
      const int id = GetDlgCtrlID(reinterpret_cast<HWND>(lp));
      if (id != kLabel10 && id != kLabel15) break;
      // The title lettering: a grey copy under a navy one, both transparent.
      auto dc = reinterpret_cast<HDC>(wp);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, id == kLabel10 ? RGB(150, 150, 160) : RGB(0, 40, 120));
      // The null brush keeps the label background unpainted, so the grey copy shows through under
      // the navy lettering.
      return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
      if (item->CtlID == kImage1) {
        DrawImage(*item);
        // TRUE tells the system that the picture was drawn here.
        return TRUE;
      }
      break;
    }
    case WM_PAINT:
      Paint();
      return 0;
    case WM_DESTROY:
      // Drop registration is revoked while the form still exists. WM_QUIT is posted only when
      // Create was asked for it.
      RevokeDragDrop(form_);
      if (quit_on_close_) PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcA(form_, msg, wp, lp);
}

// Runs inside CreateWindowExA, when Proc has already set form_.
void Pre01::OnCreate() {
  font_ = MakeFont(dpi_, 9, FW_NORMAL, false, "MS UI Gothic");
  title_font_ = MakeFont(dpi_, 22, FW_BOLD, true, "Times New Roman");
  for (const Place& p : kPlaces) {
    HWND c = CreateWindowExA(p.ex_style, p.cls, p.text, WS_CHILD | WS_VISIBLE | p.style, Px(p.at.left),
                             Px(p.at.top), Px(p.at.right - p.at.left), Px(p.at.bottom - p.at.top), form_,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(p.id)), instance_, nullptr);
    const bool title = p.id == kLabel10 || p.id == kLabel15;
    // FALSE asks for no redraw, because the form is not yet shown.
    SendMessageA(c, WM_SETFONT, reinterpret_cast<WPARAM>(title ? title_font_ : font_), FALSE);
  }
  // Drops: through OLE for the shell's drags, and as WM_DROPFILES.
  drop_target_ = new DropTarget(
      [this](POINT screen) {
        ScreenToClient(form_, &screen);
        return IsDropTarget(screen);
      },
      [this](std::vector<std::string> files) {
        // Handled after the drag has ended, so that the source is not kept waiting.
        pending_drop_ = std::move(files);
        PostMessageA(form_, kDropMessage, 0, 0);
      });
  RegisterDragDrop(form_, drop_target_);
  drop_target_->Release();  // the registration holds it
  // DragAcceptFiles also lets the form receive WM_DROPFILES from senders that do not use OLE.
  DragAcceptFiles(form_, TRUE);
}

// A point outside the client rectangle is refused. A point on bare form area returns the form
// itself, which counts as a target, and so does the group box kFrame1 anywhere off the list.
bool Pre01::IsDropTarget(POINT client) const {
  RECT r;
  GetClientRect(form_, &r);
  if (!PtInRect(&r, client)) return false;
  HWND at = ChildWindowFromPointEx(form_, client, CWP_SKIPINVISIBLE);
  if (at == nullptr || at == form_) return true;
  switch (GetDlgCtrlID(at)) {
    case kText1:
    case kFrame1:
    case kList1:
    case kLabel1:
    case kLabel2:
    case kLabel3:
      return true;
    default:
      return false;  // the buttons, the version, the title and the picture
  }
}

void Pre01::Paint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(form_, &ps);
  // The rectangle is scaled corner by corner; DrawEdge draws it as an etched frame round the path
  // box and its caption.
  RECT shape = {Px(kShape2.left), Px(kShape2.top), Px(kShape2.right), Px(kShape2.bottom)};
  DrawEdge(dc, &shape, EDGE_ETCHED, BF_RECT);
  EndPaint(form_, &ps);
}

// Image1: a small lintel over two posts.
void Pre01::DrawImage(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  const RECT& r = item.rcItem;
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  // For a 36 by 36 item, w/6 = 6, w/3 = 12, h/3 = 12 and h/8 = 4. The posts span x 6 to 12 and 24
  // to 30 over y 12 to 36, and the beam spans y 4 to 12.
  const int w = r.right - r.left, h = r.bottom - r.top;
  HBRUSH stone = CreateSolidBrush(RGB(150, 120, 90));
  HBRUSH beam = CreateSolidBrush(RGB(0, 40, 120));
  const RECT left = {r.left + w / 6, r.top + h / 3, r.left + w / 3, r.bottom};
  const RECT right = {r.right - w / 3, r.top + h / 3, r.right - w / 6, r.bottom};
  const RECT top = {r.left, r.top + h / 8, r.right, r.top + h / 3};
  FillRect(dc, &left, stone);
  FillRect(dc, &right, stone);
  FillRect(dc, &top, beam);
  // Both brushes are made for each draw and deleted here; the system colour brush is not deleted.
  DeleteObject(stone);
  DeleteObject(beam);
}

void Pre01::EnableButtons(bool enable) {
  EnableWindow(Item(kCommand1), enable);
  EnableWindow(Item(kCommand2), enable);
}

// An empty path does nothing and shows no box. A missing path shows one box and leaves the list as
// it was. Any extension is accepted here, unlike a drop.
void Pre01::Command2Click() {
  const std::string path = WindowText(Item(kText1));
  if (path.empty()) return;
  if (!imagekit::PathExists(path)) {
    ShowBox(msg::kNoSuchFile);
    return;
  }
  // While a check runs the buttons stay disabled, so neither can be clicked while its boxes are
  // up.
  EnableButtons(false);
  check_.CheckScript(path);
  EnableButtons(true);
}

// No file does nothing but toggle the buttons. Two or more files show one box. A single file is
// checked only when IsScriptName accepts it; otherwise the box names the path and the path box
// keeps its text.
void Pre01::AcceptDrop(const std::vector<std::string>& files) {
  EnableButtons(false);
  if (files.size() >= 2) {
    ShowBox(msg::kSeveralFiles);
  } else if (files.size() == 1) {
    const std::string& path = files[0];
    if (IsScriptName(path)) {
      SetWindowTextA(Item(kText1), path.c_str());
      check_.CheckScript(path);
    } else {
      ShowBox(std::string(msg::kNotSupported) + "\r" + msg::kCornerOpen + path + msg::kCornerClose);
    }
  }
  EnableButtons(true);
}

// The horizontal extent is reset together with the rows, so the sideways scroll bar shrinks back.
void Pre01::ClearList() {
  SendMessageA(Item(kList1), LB_RESETCONTENT, 0, 0);
  list_extent_ = 0;
  SendMessageA(Item(kList1), LB_SETHORIZONTALEXTENT, 0, 0);
}

// The row is measured with font_ selected into the list's DC, plus a margin of Px(8). The extent
// only ever grows; for example, a 300-pixel row gives 300 + Px(8) unless a longer row came first.
void Pre01::AppendRow(const std::string& row) {
  HWND list = Item(kList1);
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

// The box is modal and owned by the form, with the caption as its title and only an OK button.
void Pre01::ShowBox(const std::string& text) { MessageBoxA(form_, text.c_str(), kCaption, MB_OK); }

// ---- SingleInstance

SingleInstance::SingleInstance() {
  // When the mutex already exists, CreateMutexA opens it and sets ERROR_ALREADY_EXISTS, which is
  // read right after the call. The handle is kept until the destructor.
  mutex_ = CreateMutexA(nullptr, FALSE, "Lintel.pre01.running");
  another_ = mutex_ != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
}

SingleInstance::~SingleInstance() {
  if (mutex_ != nullptr) CloseHandle(mutex_);
}

}  // namespace lintel
