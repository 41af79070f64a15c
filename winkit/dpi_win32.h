// DPI: the dots per inch a window is drawn at, pixel sizes given at 96 DPI scaled
// to it, fonts of a point size at it, and child controls placed from a table of
// rectangles at 96 DPI.
#pragma once

#include <windows.h>

#include <cstddef>

namespace winkit {

// The DPI of the window's display context (LOGPIXELSY): the system DPI for a
// DPI-aware program, 96 for one that is not. hwnd may be null (the screen).
UINT DpiOf(HWND hwnd);

// A length given at 96 DPI at `dpi`, rounded to the nearest pixel (MulDiv).
int Scale(int px_at_96, UINT dpi);
// Each edge scaled.
RECT Scale(const RECT& at_96, UINT dpi);

// A font of `points` points at `dpi` (height -points*dpi/72 pixels, rounded).
// The caller deletes it with DeleteObject.
HFONT CreateDpiFont(const char* face, int points, UINT dpi, int weight = FW_NORMAL, bool italic = false,
                    BYTE charset = SHIFTJIS_CHARSET);

// The outer size of a top-level window whose client area is client_width x
// client_height pixels (AdjustWindowRectEx, no menu).
SIZE OuterSize(int client_width, int client_height, DWORD style, DWORD ex_style = 0);

// One child control in a layout table: its id, class, text, styles (WS_CHILD and
// WS_VISIBLE are added) and place in the client area at 96 DPI.
struct ControlPlace {
  int id;
  const char* cls;
  const char* text;
  DWORD style;
  DWORD ex_style;
  RECT at;  // left, top, right, bottom at 96 DPI
};

// Creates one child of parent at its place scaled to dpi and gives it font
// (when not null). Returns the control.
HWND CreateControl(HWND parent, const ControlPlace& place, UINT dpi, HFONT font);
// Creates every control of a table, all with the same font.
void CreateControls(HWND parent, const ControlPlace* places, std::size_t count, UINT dpi, HFONT font);
template <std::size_t N>
void CreateControls(HWND parent, const ControlPlace (&places)[N], UINT dpi, HFONT font) {
  CreateControls(parent, places, N, dpi, font);
}

}  // namespace winkit
