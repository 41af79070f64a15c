/*
 * Finds, reads and answers standard message-box dialogs. FindBox polls the top-level windows for a
 * visible #32770 dialog of a given process. ReadBox turns one into a Box by walking its child
 * controls. AnswerBox posts a button command and waits for the dialog to go away. BoxWatch runs
 * these on its own thread until its destructor sets the stop event, and records each box it reads
 * under a mutex so the test thread can read them through Seen or WaitSeen.
 */
#include "msgbox.h"

#include "screenshot.h"
#include "wintest.h"

namespace wintest {

// Every case returns, so "?" is reached only for a value outside the enumeration.
const char* IconName(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::kNone: return "none";
    case BoxIcon::kError: return "error";
    case BoxIcon::kWarning: return "warning";
    case BoxIcon::kInformation: return "information";
    case BoxIcon::kQuestion: return "question";
    case BoxIcon::kOther: return "other";
  }
  return "?";
}

// Linear scan of the buttons read from the dialog; Run uses it to check that the chosen answer can
// actually be pressed.
bool Box::Has(int id) const {
  for (const BoxButton& b : buttons)
    if (b.id == id) return true;
  return false;
}

namespace {

// Icon handles are private to each process, so the icon shown is recognised by its
// pixels: each system icon is drawn on the control's own background and compared.
BoxIcon IconByPixels(HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  // The capture holds three bytes per pixel with rows from the top, so pixel (x, y) starts at (y *
  // w + x) * 3, as in the comparison below.
  std::vector<uint8_t> shown = CaptureScreen(r);
  int w = r.right - r.left, h = r.bottom - r.top;
  // An empty capture, from a zero-sized rectangle or a failed bitmap, cannot match any candidate.
  if (shown.empty()) return BoxIcon::kOther;
  // The top-left pixel is taken as the background, so every candidate is drawn over that same
  // colour.
  COLORREF back = RGB(shown[0], shown[1], shown[2]);
  struct Candidate {
    LPCSTR id;
    BoxIcon icon;
  } const candidates[] = {{IDI_HAND, BoxIcon::kError},
                          {IDI_EXCLAMATION, BoxIcon::kWarning},
                          {IDI_ASTERISK, BoxIcon::kInformation},
                          {IDI_QUESTION, BoxIcon::kQuestion}};
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BoxIcon found = BoxIcon::kOther;
  // Candidates are tried in order and the first exact match wins; if none matches every pixel,
  // found stays kOther.
  for (const Candidate& c : candidates) {
    HBITMAP bmp = CreateCompatibleBitmap(screen, w, h);
    HGDIOBJ old = SelectObject(mem, bmp);
    HBRUSH brush = CreateSolidBrush(back);
    RECT all = {0, 0, w, h};
    FillRect(mem, &all, brush);
    DeleteObject(brush);
    // Stretched to the control's size so the drawing lines up pixel for pixel with the capture; a
    // 32x32 control costs up to 1024 GetPixel calls per candidate.
    DrawIconEx(mem, 0, 0, LoadIconA(nullptr, c.id), w, h, 0, nullptr, DI_NORMAL);
    bool same = true;
    for (int y = 0; y < h && same; ++y)
      for (int x = 0; x < w && same; ++x) {
        COLORREF p = GetPixel(mem, x, y);
        size_t i = (size_t(y) * size_t(w) + size_t(x)) * 3;
        same = GetRValue(p) == shown[i] && GetGValue(p) == shown[i + 1] && GetBValue(p) == shown[i + 2];
      }
    // The old bitmap is put back first, since a bitmap still selected into a DC is not deleted.
    SelectObject(mem, old);
    DeleteObject(bmp);
    if (same) {
      found = c.icon;
      break;
    }
  }
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return found;
}

struct FindBoxArgs {
  DWORD pid;
  HWND found;
};

BOOL CALLBACK FindBoxProc(HWND hwnd, LPARAM lp) {
  auto* args = reinterpret_cast<FindBoxArgs*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  // Returning TRUE skips this window and keeps enumerating; FALSE stops at the first visible
  // dialog-class window of the wanted process.
  if (pid != args->pid || !IsWindowVisible(hwnd) || ClassOf(hwnd) != "#32770") return TRUE;
  args->found = hwnd;
  return FALSE;
}

}  // namespace

std::optional<Box> ReadBox(HWND hwnd) {
  if (!IsWindow(hwnd) || ClassOf(hwnd) != "#32770") return std::nullopt;
  Box box;
  box.hwnd = hwnd;
  box.title = Text(hwnd);
  // Only direct children are walked, in z-order, and buttons are stored in that order.
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    std::string cls = ClassOf(c);
    if (cls == "Button") {
      box.buttons.push_back({GetDlgCtrlID(c), Text(c)});
    } else if (cls == "Static") {
      LONG style = GetWindowLongA(c, GWL_STYLE);
      if ((style & SS_TYPEMASK) == SS_ICON) {
        DWORD_PTR icon = 0;
        // Sent with a timeout so a hung owner cannot block the reader; only whether the handle is
        // non-zero is used.
        SendMessageTimeoutA(c, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 2000, &icon);
        if (icon && IsWindowVisible(c)) box.icon = IconByPixels(c);
      } else if (box.text.empty()) {
        box.text = Text(c);
      }
    }
  }
  return box;
}

// Polls every 20 ms; a timeout of 0 gives exactly one enumeration, which is how Run calls it.
HWND FindBox(DWORD pid, int timeout_ms) {
  FindBoxArgs args{pid ? pid : GetCurrentProcessId(), nullptr};
  DWORD start = GetTickCount();
  for (;;) {
    EnumWindows(FindBoxProc, reinterpret_cast<LPARAM>(&args));
    // Unsigned subtraction of tick counts stays right across the GetTickCount wraparound.
    if (args.found || GetTickCount() - start >= DWORD(timeout_ms)) return args.found;
    Sleep(20);
  }
}

// False when the dialog has no such button, or when it still shows after timeout_ms.
bool AnswerBox(HWND box, int id, int timeout_ms) {
  HWND button = GetDlgItem(box, id);
  if (!button) return false;
  // Posted, so this thread does not wait on the dialog's thread; completion is found by polling
  // every 10 ms below.
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  DWORD start = GetTickCount();
  while (IsWindow(box) && IsWindowVisible(box)) {
    if (GetTickCount() - start >= DWORD(timeout_ms)) return false;
    Sleep(10);
  }
  return true;
}

BoxWatch::BoxWatch(int id, DWORD pid) : BoxWatch([id](const Box&) { return id; }, pid) {}

// thread_ is declared last, so answer_, pid_ and stop_ are set before Run starts; the manual-reset
// event stays set once signalled.
BoxWatch::BoxWatch(Answer answer, DWORD pid)
    : answer_(std::move(answer)),
      pid_(pid ? pid : GetCurrentProcessId()),
      stop_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      thread_([this] { Run(); }) {}

// Run finishes the box it is handling before it sees the event, so this can wait up to AnswerBox's
// timeout.
BoxWatch::~BoxWatch() {
  SetEvent(stop_);
  thread_.join();
  CloseHandle(stop_);
}

void BoxWatch::Run() {
  while (WaitForSingleObject(stop_, 20) == WAIT_TIMEOUT) {
    HWND hwnd = FindBox(pid_, 0);
    if (!hwnd) continue;
    Sleep(100);  // let the box paint before its icon is read
    std::optional<Box> box = ReadBox(hwnd);
    if (!box) continue;
    // The answer function runs on the watcher's thread, not the test's.
    int id = answer_(*box);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Recorded before answering; if the box stays open, a later pass may read it and record it
      // again.
      seen_.push_back(*box);
    }
    // Without that button, Cancel or else the first button, rather than hang.
    if (!box->Has(id)) id = box->Has(IDCANCEL) || box->buttons.empty() ? IDCANCEL : box->buttons[0].id;
    AnswerBox(hwnd, id);
  }
}

std::vector<Box> BoxWatch::Seen() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return seen_;
}

// Pumps the calling thread while waiting, so windows of this thread keep handling messages.
bool BoxWatch::WaitSeen(size_t count, int timeout_ms) const {
  return PumpUntil([&] { return Seen().size() >= count; }, timeout_ms);
}

}  // namespace wintest
