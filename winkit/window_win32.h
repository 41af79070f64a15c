// A C++ object bound to its window: a window-class trampoline for plain windows
// (the object pointer rides in CreateWindowEx's lpCreateParams and is stored at
// WM_NCCREATE) and the same for dialogs built from templates (bound at WM_INITDIALOG).
#pragma once

#include <windows.h>

#include <string>

namespace winkit {

// What a window class registered for Window objects looks like; the window
// procedure is always Window's trampoline.
struct WindowClass {
  UINT style = 0;
  HCURSOR cursor = nullptr;  // null: the arrow
  HBRUSH background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  HICON icon = nullptr;
  HICON small_icon = nullptr;
  const char* menu = nullptr;
};

// The text of a window or control (GetWindowTextA).
std::string WindowText(HWND hwnd);

class Window {
 public:
  Window() = default;
  // Destroys the window if it still exists.
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Registers class_name (once per module; later calls find it registered) with
  // Window's trampoline as its window procedure. False when registration failed.
  static bool RegisterWindowClass(HINSTANCE instance, const char* class_name, const WindowClass& options = {});

  // The object bound to hwnd, or null (another kind of window, or not bound yet).
  static Window* From(HWND hwnd);

  // The window, from WM_NCCREATE until WM_NCDESTROY; null otherwise.
  HWND hwnd() const { return hwnd_; }

 protected:
  // CreateWindowExA with this object as lpCreateParams; class_name must have been
  // registered with RegisterWindowClass. Returns the window or null.
  HWND Create(HINSTANCE instance, const char* class_name, const char* caption, DWORD style, DWORD ex_style = 0,
              int x = CW_USEDEFAULT, int y = CW_USEDEFAULT, int width = CW_USEDEFAULT, int height = CW_USEDEFAULT,
              HWND parent = nullptr, HMENU menu = nullptr);

  // Every message of the window, WM_NCCREATE included; the default is DefWindowProcA.
  virtual LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp);
  // After WM_NCDESTROY, when hwnd() is already null. The object may delete itself here.
  virtual void OnFinalMessage() {}

 private:
  static LRESULT CALLBACK Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  HWND hwnd_ = nullptr;
};

// A dialog from a template in a module's resources, modal or modeless.
class Dialog {
 public:
  Dialog() = default;
  // Destroys a modeless dialog that is still open.
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Runs the dialog modally (DialogBoxParamA); returns what EndDialog was given,
  // or -1 when the dialog could not be made.
  INT_PTR ShowModal(HINSTANCE instance, const char* template_name, HWND owner = nullptr);
  // Creates the dialog modeless (CreateDialogParamA); returns it or null. The
  // caller shows it and runs IsDialogMessage in its message loop.
  HWND CreateModeless(HINSTANCE instance, const char* template_name, HWND owner = nullptr);

  // Registers a window class for templates that name one (CLASS "..."): the
  // dialog manager's procedure, DLGWINDOWEXTRA bytes. Once per module.
  static bool RegisterDialogClass(HINSTANCE instance, const char* class_name, HICON icon = nullptr,
                                  HCURSOR cursor = nullptr);

  // The object bound to hwnd, or null.
  static Dialog* From(HWND hwnd);

  // The dialog, from WM_INITDIALOG until WM_NCDESTROY; null otherwise.
  HWND hwnd() const { return hwnd_; }
  HWND Item(int id) const { return GetDlgItem(hwnd_, id); }

 protected:
  // Messages from WM_INITDIALOG on, as a dialog procedure gets them: TRUE when
  // handled (set DWLP_MSGRESULT for results), FALSE for the dialog manager's
  // default. The default handles nothing.
  virtual INT_PTR OnMessage(UINT msg, WPARAM wp, LPARAM lp);
  // After WM_NCDESTROY, when hwnd() is already null.
  virtual void OnFinalMessage() {}

 private:
  static INT_PTR CALLBACK Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  HWND hwnd_ = nullptr;
  bool modal_ = false;
};

}  // namespace winkit
