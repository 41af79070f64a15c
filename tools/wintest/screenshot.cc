/*
 * Captures screen pixels into RGB buffers and saves a window's on-screen rectangle as a PNG.
 * CaptureScreen copies the screen into a 32-bit top-down DIB and repacks its bytes. SaveWindowPng
 * first makes the window repaint, then captures its outer rectangle and passes the pixels to
 * WritePng.
 */
#include "screenshot.h"

#include "png_writer.h"
#include "wintest.h"

namespace wintest {

std::vector<uint8_t> CaptureScreen(const RECT& rect) {
  int w = rect.right - rect.left, h = rect.bottom - rect.top;
  std::vector<uint8_t> rgb;
  // An empty or inverted rectangle gives an empty buffer, which callers treat as failure.
  if (w <= 0 || h <= 0) return rgb;
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  // A negative height puts row 0 at the top, the row order EncodePng expects.
  bi.bmiHeader.biHeight = -h;  // top-down
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib) {
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, w, h, screen, rect.left, rect.top, SRCCOPY | CAPTUREBLT);
    // Finishes batched GDI drawing before the DIB memory is read directly.
    GdiFlush();
    const auto* px = static_cast<const uint8_t*>(bits);
    rgb.resize(size_t(w) * size_t(h) * 3);
    // DIB pixels are blue, green, red, unused, so each four bytes become three in RGB order.
    for (size_t i = 0, n = size_t(w) * size_t(h); i < n; ++i) {
      rgb[i * 3] = px[i * 4 + 2];
      rgb[i * 3 + 1] = px[i * 4 + 1];
      rgb[i * 3 + 2] = px[i * 4];
    }
    SelectObject(mem, old);
    DeleteObject(dib);
  }
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  return rgb;
}

bool SaveWindowPng(HWND hwnd, const std::string& path, std::string* error) {
  if (!IsWindow(hwnd)) {
    if (error) *error = "not a window";
    return false;
  }
  // Invalidates the frame and every child, so the whole window is painted again.
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  // Let the owner paint: its thread answers a sent message only between messages.
  DWORD_PTR unused = 0;
  SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &unused);
  // Lets this thread's own windows paint, since they draw only when their thread handles messages.
  Pump(200);
  SendMessageTimeoutA(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &unused);
  RECT r;
  GetWindowRect(hwnd, &r);
  std::vector<uint8_t> rgb = CaptureScreen(r);
  if (rgb.empty()) {
    if (error) *error = "empty window rectangle";
    return false;
  }
  return WritePng(path, r.right - r.left, r.bottom - r.top, rgb, error);
}

}  // namespace wintest
