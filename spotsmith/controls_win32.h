// Small helpers of the editor's windows: the window base over winkit's,
// child controls placed at 96-DPI positions, texts, and owner disabling.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "dpi_win32.h"
#include "window_win32.h"

namespace spotsmith {

// A window of the editor: a top-level window or a child of a class of its own
// (arrow pointer, double clicks), bound to this object.
class Window : public winkit::Window {
 protected:
  HWND CreateTopLevel(const char* cls, const char* caption, DWORD style, DWORD ex_style, HWND owner, HMENU menu,
                      int client_w, int client_h);
  HWND CreateChild(const char* cls, HWND parent, int id, DWORD style, DWORD ex_style = 0);
  LRESULT Default(UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd(), msg, wp, lp); }
};

// The screen's pixels per inch, the same for all the editor's windows.
int ScreenDpi();
inline int Px(int at96) { return MulDiv(at96, ScreenDpi(), 96); }
inline int PixelsToTwips(int px) { return MulDiv(px, 1440, ScreenDpi()); }
inline int TwipsToPixels(int tw) { return MulDiv(tw, ScreenDpi(), 1440); }
// The editor's font (MS UI Gothic, 9 points), made once.
HFONT UiFont();

using Place = winkit::ControlPlace;
// Creates the controls (visible children) with the editor's font.
void PlaceControls(HWND parent, const Place* places, size_t count);

using winkit::WindowText;
void SetText(HWND hwnd, const std::string& text);
inline HWND Item(HWND parent, int id) { return GetDlgItem(parent, id); }

// Moves a window so that its top left is at (left, top) twips of the screen.
void MoveToTwips(HWND hwnd, int left_twips, int top_twips);
// The top left of a window in twips.
POINT TopLeftTwips(HWND hwnd);

// Text box subclass hook: called for WM_CHAR and WM_KEYDOWN; return true when
// the key is handled (not passed on).
using KeyHook = bool (*)(void* context, HWND box, UINT msg, WPARAM wp);
void HookKeys(HWND box, KeyHook hook, void* context);

}  // namespace spotsmith
