// Small helpers of the editor's windows: a window object bound to its HWND,
// child controls placed at 96-DPI positions, texts, and owner disabling.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace spotsmith {

// A window whose messages go to OnMessage. The object outlives its HWND.
class Window {
 public:
  Window() = default;
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND hwnd() const { return hwnd_; }
  static Window* From(HWND hwnd);

 protected:
  // Registers the class on first use (arrow pointer, button-face background).
  HWND CreateTopLevel(const char* cls, const char* caption, DWORD style, DWORD ex_style, HWND owner, HMENU menu,
                      int client_w, int client_h);
  HWND CreateChild(const char* cls, HWND parent, int id, DWORD style, DWORD ex_style = 0);
  virtual LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Default(UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd_, msg, wp, lp); }

 private:
  static void Register(const char* cls, HBRUSH background);
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  HWND hwnd_ = nullptr;
};

// The screen's pixels per inch, the same for all the editor's windows.
int ScreenDpi();
inline int Px(int at96) { return MulDiv(at96, ScreenDpi(), 96); }
inline int PixelsToTwips(int px) { return MulDiv(px, 1440, ScreenDpi()); }
inline int TwipsToPixels(int tw) { return MulDiv(tw, ScreenDpi(), 1440); }
// The editor's font (MS UI Gothic, 9 points), made once.
HFONT UiFont();

struct Place {
  int id;
  const char* cls;
  const char* text;
  DWORD style;
  DWORD ex_style;
  RECT at;  // left, top, right, bottom at 96 DPI
};
// Creates the controls (visible children) with the editor's font.
void PlaceControls(HWND parent, const Place* places, size_t count);

std::string GetText(HWND hwnd);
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
