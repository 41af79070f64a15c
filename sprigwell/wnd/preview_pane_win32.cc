/*
 * Shows a preview of the selected picture, decoded off the window thread. Request stores the
 * latest path under mutex_ and signals an auto-reset event. The worker takes the path, decodes it
 * with the plug-ins, parks the result in decoded_ and posts a private message. On that message,
 * TakeDecoded moves the result into picture_ on the window thread, sets the size label and refits.
 * The manual-reset done event is set only when the worker finds no newer request pending, and
 * WaitDone waits on it. The worker starts on WM_CREATE and is stopped on WM_DESTROY or
 * destruction.
 */
#include "preview_pane_win32.h"

#include <objbase.h>

#include <cstdio>

#include "texts.h"

namespace sprigwell {
namespace {

// Posted by the worker once decoded_ holds a picture; handled on the window thread.
constexpr UINT kDecodedMessage = WM_APP + 20;

}  // namespace

// DestroyWindow leads to WM_DESTROY, which already stops the worker; the later Stop call then
// finds nothing joinable and returns at once.
PreviewPane::~PreviewPane() {
  if (hwnd()) DestroyWindow(hwnd());
  Stop();
}

HWND PreviewPane::Create(HWND parent, const RECT& place) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  winkit::WindowClass options;
  options.style = CS_HREDRAW | CS_VREDRAW;
  if (!RegisterWindowClass(instance, kPreviewClass, options)) return nullptr;
  return Window::Create(instance, kPreviewClass, "", WS_CHILD | WS_VISIBLE, 0, place.left, place.top,
                        place.right - place.left, place.bottom - place.top, parent);
}

void PreviewPane::Start() {
  stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  // This event is auto-reset, so several quick requests fold into one wake-up that sees only the
  // last path.
  request_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  // Starts signaled, so WaitDone succeeds at once before any request is made.
  done_ = CreateEventA(nullptr, TRUE, TRUE, nullptr);
  worker_ = std::thread([this] { Work(); });
}

void PreviewPane::Stop() {
  // Returns here before Start and on a second call, so the events are closed only once.
  if (!worker_.joinable()) return;
  SetEvent(stop_);
  worker_.join();
  // The handles are nulled so that Request and WaitDone treat a stopped pane as having no events.
  for (HANDLE* event : {&stop_, &request_, &done_}) {
    CloseHandle(*event);
    *event = nullptr;
  }
}

void PreviewPane::Request(const std::string& path) {
  if (!request_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requested_ = path;
    pending_ = true;
    // done_ is reset under the same lock the worker holds when it tests pending_, so the worker
    // cannot set done_ in between and hide this request.
    ResetEvent(done_);
  }
  SetEvent(request_);
}

bool PreviewPane::WaitDone(DWORD milliseconds) const {
  return done_ && WaitForSingleObject(done_, milliseconds) == WAIT_OBJECT_0;
}

void PreviewPane::Work() {
  const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  const HANDLE events[] = {stop_, request_};
  // When both events are signaled the wait reports index 0, which is stop. Any result other than
  // the request event, including a failed wait, ends the loop.
  while (WaitForMultipleObjects(2, events, FALSE, INFINITE) == WAIT_OBJECT_0 + 1) {
    std::string path;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // swap leaves requested_ empty, so a wake-up with nothing new decodes nothing.
      path.swap(requested_);
      pending_ = false;
    }
    if (!path.empty()) {
      TPicture picture;
      MappedFile file;
      // A file that cannot be opened is not decoded.
      const bool decoded = file.Open(path) && DecodePicture(plugins_, path, file, true, &picture);
      file.Close();
      if (decoded) {
        std::lock_guard<std::mutex> lock(mutex_);
        // A newer result replaces one that the window thread has not taken yet.
        decoded_ = std::move(picture);
        PostMessageA(hwnd(), kDecodedMessage, 0, 0);
      }
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // If a request arrived during the decode, pending_ is true again, and done_ stays reset until
    // that request is handled.
    if (!pending_) SetEvent(done_);
  }
  if (com) CoUninitialize();
}

void PreviewPane::TakeDecoded() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Several posts can arrive for one stored result; the later ones find decoded_ empty and do
    // nothing.
    if (!decoded_) return;
    picture_ = std::move(*decoded_);
    decoded_.reset();
  }
  char label[64];
  std::snprintf(label, sizeof label, texts::kPreviewSize, picture_.width, picture_.height);
  SetWindowTextA(hwnd(), label);  // the label, readable from outside
  Fit();
}

RECT PreviewPane::PictureArea() const {
  RECT area;
  GetClientRect(hwnd(), &area);
  InflateRect(&area, -1, -1);  // inside the frame
  return area;
}

void PreviewPane::Fit() {
  const RECT area = PictureArea();
  // Also run on WM_SIZE, because the fit depends on the area inside the one-pixel frame.
  place_ = FitPreview(picture_.width, picture_.height, area.right - area.left, area.bottom - area.top,
                      picture_.aspect);
  InvalidateRect(hwnd(), nullptr, TRUE);
}

void PreviewPane::Paint(HDC dc) {
  RECT client;
  GetClientRect(hwnd(), &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // With nothing decoded, or no fitted place, only the background and frame are drawn.
  if (!picture_ || !place_) return;
  const RECT area = PictureArea();
  // Clipping to the inner area keeps the stretched picture and the label off the frame.
  HRGN clip = CreateRectRgnIndirect(&area);
  SelectClipRgn(dc, clip);
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, picture_.bitmap);
  SetStretchBltMode(dc, HALFTONE);
  // In HALFTONE mode the brush origin has to be set after the mode, before StretchBlt.
  SetBrushOrgEx(dc, 0, 0, nullptr);
  // place_ offsets are relative to the inner area, so the area's corner is added.
  StretchBlt(dc, area.left + place_->left, area.top + place_->top, place_->width, place_->height, source, 0, 0,
             picture_.width, picture_.height, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);

  char label[64];
  // The label is read back from the window text that TakeDecoded set.
  GetWindowTextA(hwnd(), label, sizeof label);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(0, 128, 128));
  SetTextColor(dc, RGB(255, 255, 255));
  HGDIOBJ old_font = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  RECT corner = area;
  // Drawn in the bottom-right corner of the inner area, white on an opaque teal background.
  DrawTextA(dc, label, -1, &corner, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM | DT_NOPREFIX);
  SelectObject(dc, old_font);
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
}

LRESULT PreviewPane::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE: Start(); return 0;
    case WM_DESTROY: Stop(); return 0;
    case WM_SIZE: Fit(); return 0;
    case kDecodedMessage: TakeDecoded(); return 0;
    // Returning 1 skips the default erase, since Paint fills the whole client area itself.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd(), &ps);
      Paint(dc);
      EndPaint(hwnd(), &ps);
      return 0;
    }
  }
  return Window::OnMessage(msg, wp, lp);
}

}  // namespace sprigwell
