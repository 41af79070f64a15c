/*
 * Converts sizes given at 96 DPI into pixels for a window's DPI. It uses that scaling to build
 * fonts and to lay out child controls from a table of places.
 */
#include "dpi_win32.h"

namespace winkit {

UINT DpiOf(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  const int dpi = dc != nullptr ? GetDeviceCaps(dc, LOGPIXELSY) : 0;
  if (dc != nullptr) ReleaseDC(hwnd, dc);
  // A missing device context or a nonpositive value falls back to 96.
  return dpi > 0 ? static_cast<UINT>(dpi) : 96u;
}

// MulDiv rounds halves away from zero: 5 at 144 gives 8, and -3 at 144 gives -5.
int Scale(int px_at_96, UINT dpi) { return MulDiv(px_at_96, static_cast<int>(dpi), 96); }

RECT Scale(const RECT& at_96, UINT dpi) {
  return {Scale(at_96.left, dpi), Scale(at_96.top, dpi), Scale(at_96.right, dpi), Scale(at_96.bottom, dpi)};
}

HFONT CreateDpiFont(const char* face, int points, UINT dpi, int weight, bool italic, BYTE charset) {
  // A negative height asks for the character height rather than the cell height; 9 points at 96
  // DPI gives -12.
  return CreateFontA(-MulDiv(points, static_cast<int>(dpi), 72), 0, 0, 0, weight, italic ? TRUE : FALSE, FALSE,
                     FALSE, charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face);
}

SIZE OuterSize(int client_width, int client_height, DWORD style, DWORD ex_style) {
  RECT r = {0, 0, client_width, client_height};
  AdjustWindowRectEx(&r, style, FALSE, ex_style);
  return {r.right - r.left, r.bottom - r.top};
}

HWND CreateControl(HWND parent, const ControlPlace& place, UINT dpi, HFONT font) {
  // Example: edges 1 and 2 at 144 become 2 and 3, a width of 1, while the width scaled as a length
  // becomes 2.
  const RECT r = Scale(place.at, dpi);
  // Sizes are scaled as lengths, so that equal sizes at 96 DPI stay equal.
  HWND control = CreateWindowExA(place.ex_style, place.cls, place.text, WS_CHILD | WS_VISIBLE | place.style, r.left,
                                 r.top, Scale(place.at.right - place.at.left, dpi),
                                 Scale(place.at.bottom - place.at.top, dpi), parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)),
                                 reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)), nullptr);
  // The font is set with no immediate redraw, since the control was just created.
  if (control != nullptr && font != nullptr) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

void CreateControls(HWND parent, const ControlPlace* places, std::size_t count, UINT dpi, HFONT font) {
  for (std::size_t i = 0; i < count; ++i) CreateControl(parent, places[i], dpi, font);
}

}  // namespace winkit
