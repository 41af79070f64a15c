/*
 * Binds C++ objects to Win32 windows and dialogs through one static procedure per kind. Create and
 * the dialog calls pass this as the creation parameter. The trampoline stores it in GWLP_USERDATA
 * or DWLP_USER on the first message that carries it and forwards every later message to the
 * virtual OnMessage. At WM_NCDESTROY it clears the binding and hwnd_ before calling
 * OnFinalMessage. From maps a handle back to its object only when the procedure is the trampoline.
 */
#include "window_win32.h"

namespace winkit {

std::string WindowText(HWND hwnd) {
  // Length plus one leaves room for the terminating null. The string is then cut to the count
  // GetWindowTextA returns, so an empty or failed read gives an empty string. Example: "recorder"
  // gets a 9-byte buffer, resized to 8.
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// ---- Window

Window::~Window() {
  if (hwnd_ != nullptr) {
    HWND hwnd = hwnd_;
    // Unbind first: the object is half destroyed, its overrides are gone.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
    // With the user data already cleared, every message DestroyWindow sends goes to
    // DefWindowProcA, and OnFinalMessage is not called.
    DestroyWindow(hwnd);
  }
}

bool Window::RegisterWindowClass(HINSTANCE instance, const char* class_name, const WindowClass& options) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  // A class that is already registered counts as success; its procedure is not checked.
  if (GetClassInfoExA(instance, class_name, &wc)) return true;
  wc = WNDCLASSEXA{};
  wc.cbSize = sizeof wc;
  wc.style = options.style;
  wc.lpfnWndProc = Trampoline;
  wc.hInstance = instance;
  wc.hCursor = options.cursor != nullptr ? options.cursor : LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = options.background;
  wc.hIcon = options.icon;
  wc.hIconSm = options.small_icon;
  wc.lpszMenuName = options.menu;
  wc.lpszClassName = class_name;
  return RegisterClassExA(&wc) != 0;
}

Window* Window::From(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  // Only windows of Window's classes carry a Window in their user data.
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC)) != Trampoline) {
    // Subclassed or another class: check the class's procedure.
    char name[256];
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // The class is looked up in the window's own instance, since class names are per module.
    if (GetClassNameA(hwnd, name, sizeof name) == 0 ||
        !GetClassInfoExA(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(hwnd, GWLP_HINSTANCE)), name, &wc) ||
        wc.lpfnWndProc != Trampoline)
      return nullptr;
  }
  // Null for a window of Window's class before WM_NCCREATE or after WM_NCDESTROY, because its user
  // data is 0 then.
  return reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

HWND Window::Create(HINSTANCE instance, const char* class_name, const char* caption, DWORD style, DWORD ex_style,
                    int x, int y, int width, int height, HWND parent, HMENU menu) {
  // Passing this as lpCreateParams is what lets Trampoline find the object at WM_NCCREATE.
  return CreateWindowExA(ex_style, class_name, caption, style, x, y, width, height, parent, menu, instance, this);
}

LRESULT Window::OnMessage(UINT msg, WPARAM wp, LPARAM lp) { return DefWindowProcA(hwnd_, msg, wp, lp); }

LRESULT CALLBACK Window::Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Messages that arrive before WM_NCCREATE find no binding and go to DefWindowProcA. The same
  // happens for a window created with a null parameter.
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams);
    if (self != nullptr) {
      self->hwnd_ = hwnd;
      SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
  }
  auto* self = reinterpret_cast<Window*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcA(hwnd, msg, wp, lp);
  const LRESULT result = self->OnMessage(msg, wp, lp);
  // Unbinding after OnMessage lets the override still handle WM_NCDESTROY with hwnd() set.
  // OnFinalMessage comes last, so the object may delete itself there because self is not used
  // afterwards.
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    self->OnFinalMessage();
  }
  return result;
}

// ---- Dialog

Dialog::~Dialog() {
  if (hwnd_ != nullptr) {
    HWND hwnd = hwnd_;
    // Unbinds first, as ~Window does, so no message reaches the partly destroyed object.
    SetWindowLongPtrA(hwnd, DWLP_USER, 0);
    hwnd_ = nullptr;
    // A modal dialog is ended with EndDialog; a modeless one is destroyed.
    if (modal_)
      EndDialog(hwnd, 0);
    else
      DestroyWindow(hwnd);
  }
}

INT_PTR Dialog::ShowModal(HINSTANCE instance, const char* template_name, HWND owner) {
  // modal_ is set before the dialog exists because the destructor relies on it while the dialog is
  // open.
  modal_ = true;
  return DialogBoxParamA(instance, template_name, owner, Trampoline, reinterpret_cast<LPARAM>(this));
}

HWND Dialog::CreateModeless(HINSTANCE instance, const char* template_name, HWND owner) {
  modal_ = false;
  return CreateDialogParamA(instance, template_name, owner, Trampoline, reinterpret_cast<LPARAM>(this));
}

bool Dialog::RegisterDialogClass(HINSTANCE instance, const char* class_name, HICON icon, HCURSOR cursor) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  if (GetClassInfoExA(instance, class_name, &wc)) return true;
  wc = WNDCLASSEXA{};
  wc.cbSize = sizeof wc;
  // DefDlgProcA with DLGWINDOWEXTRA bytes makes windows of this class work as dialogs. The dialog
  // procedure still comes from the creating call, so Trampoline is reached through DWLP_DLGPROC.
  wc.lpfnWndProc = DefDlgProcA;
  wc.cbWndExtra = DLGWINDOWEXTRA;
  wc.hInstance = instance;
  wc.hIcon = icon;
  wc.hCursor = cursor != nullptr ? cursor : LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = class_name;
  return RegisterClassExA(&wc) != 0;
}

Dialog* Dialog::From(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  // Only dialogs whose dialog procedure is Trampoline yield an object.
  if (reinterpret_cast<DLGPROC>(GetWindowLongPtrA(hwnd, DWLP_DLGPROC)) != Trampoline) return nullptr;
  return reinterpret_cast<Dialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
}

// Returning FALSE leaves every message to the dialog manager.
INT_PTR Dialog::OnMessage(UINT, WPARAM, LPARAM) { return FALSE; }

INT_PTR CALLBACK Dialog::Trampoline(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // Messages that arrive before WM_INITDIALOG find no binding and return FALSE.
  if (msg == WM_INITDIALOG) {
    auto* self = reinterpret_cast<Dialog*>(lp);
    if (self != nullptr) {
      self->hwnd_ = hwnd;
      SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
    }
  }
  auto* self = reinterpret_cast<Dialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  if (self == nullptr) return FALSE;
  const INT_PTR result = self->OnMessage(msg, wp, lp);
  // Same order as Window's trampoline: OnMessage sees WM_NCDESTROY first, then the binding is
  // cleared, then OnFinalMessage runs.
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrA(hwnd, DWLP_USER, 0);
    self->hwnd_ = nullptr;
    self->OnFinalMessage();
  }
  return result;
}

}  // namespace winkit
