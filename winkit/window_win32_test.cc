// Window and Dialog: objects bound to their windows through the trampolines.
#include "window_win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "winkit_test_resource.h"
#include "wintest.h"

namespace winkit {
namespace {

constexpr char kClass[] = "WinkitTestWindow";
// A private message whose reply shows that OnMessage's result reaches SendMessageA.
constexpr UINT kAsk = WM_APP + 7;

class Recorder : public Window {
 public:
  // Registering is repeat-safe. Either step failing gives null; otherwise the result is a 200x100
  // window at (10, 10).
  HWND Make() {
    if (!RegisterWindowClass(GetModuleHandleA(nullptr), kClass)) return nullptr;
    return Create(GetModuleHandleA(nullptr), kClass, "recorder", WS_OVERLAPPEDWINDOW, 0, 10, 10, 200, 100);
  }
  std::vector<UINT> seen;
  HWND hwnd_at_create = nullptr;
  int final_messages = 0;

 protected:
  // Records every message. kAsk returns twice wp, and everything else goes to DefWindowProcA,
  // which stores the caption.
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    seen.push_back(msg);
    if (msg == WM_CREATE) hwnd_at_create = hwnd();
    if (msg == kAsk) return static_cast<LRESULT>(wp * 2);
    return Window::OnMessage(msg, wp, lp);
  }
  void OnFinalMessage() override { ++final_messages; }
};

TEST(Window, BindsAtNcCreateAndUnbindsAtNcDestroy) {
  Recorder r;
  HWND hwnd = r.Make();
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(r.hwnd(), hwnd);
  EXPECT_EQ(r.hwnd_at_create, hwnd);
  ASSERT_FALSE(r.seen.empty());
  EXPECT_EQ(r.seen.front(), static_cast<UINT>(WM_NCCREATE));  // bound before the first message is handled
  EXPECT_EQ(Window::From(hwnd), &r);
  // 21 goes in as wp and comes back doubled as 42.
  EXPECT_EQ(SendMessageA(hwnd, kAsk, 21, 0), 42);
  // The default is DefWindowProc: the caption is there.
  EXPECT_EQ(wintest::Text(hwnd), "recorder");
  // WM_NCDESTROY is handled before DestroyWindow returns. By the next line, hwnd() is null and
  // OnFinalMessage has run exactly once.
  DestroyWindow(hwnd);
  EXPECT_EQ(r.hwnd(), nullptr);
  EXPECT_EQ(r.final_messages, 1);
  EXPECT_EQ(r.seen.back(), static_cast<UINT>(WM_NCDESTROY));
  // The handle no longer names a window, so its lookups give 0 and From returns null.
  EXPECT_EQ(Window::From(hwnd), nullptr);
}

// Leaving the scope runs ~Window, which destroys the window that is still open.
TEST(Window, ObjectGoingDestroysItsWindow) {
  HWND hwnd;
  {
    Recorder r;
    hwnd = r.Make();
    ASSERT_NE(hwnd, nullptr);
  }
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST(Window, FromOtherWindowsIsNull) {
  // A window of the system Static class: its procedures are not the trampolines, so both From
  // calls must return null.
  HWND other = CreateWindowExA(0, "Static", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(Window::From(other), nullptr);
  EXPECT_EQ(Dialog::From(other), nullptr);
  EXPECT_EQ(Window::From(nullptr), nullptr);
  DestroyWindow(other);
}

TEST(Window, WindowTextReadsCp932Bytes) {
  Recorder r;
  HWND hwnd = r.Make();
  ASSERT_NE(hwnd, nullptr);
  // The cases are empty text, a path containing bytes above 0x7F that must come back unchanged,
  // and a 300-character caption.
  for (std::string text : {std::string(), std::string("C:\\\x95\x5C\\x"), std::string(300, 'a')}) {
    SetWindowTextA(hwnd, text.c_str());
    EXPECT_EQ(WindowText(hwnd), text);
  }
}

TEST(Window, RegisteringTwiceIsFine) {
  // The second registration finds the class and still reports success.
  EXPECT_TRUE(Window::RegisterWindowClass(GetModuleHandleA(nullptr), kClass));
  EXPECT_TRUE(Window::RegisterWindowClass(GetModuleHandleA(nullptr), kClass));
}

class Form : public Dialog {
 public:
  bool init_seen = false;
  HWND hwnd_at_init = nullptr;
  int go_clicks = 0;
  // -1 keeps the form open; 0 or more makes a modal form close itself with that code.
  int end_with = -1;  // modal: ends at once with this code

 protected:
  INT_PTR OnMessage(UINT msg, WPARAM wp, LPARAM) override {
    switch (msg) {
      case WM_INITDIALOG:
        init_seen = true;
        hwnd_at_init = hwnd();
        // Posting rather than sending lets WM_INITDIALOG finish first. The modal loop then
        // delivers IDOK, which calls EndDialog.
        if (end_with >= 0) PostMessageA(hwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return TRUE;
      case WM_COMMAND:
        if (LOWORD(wp) == IDC_GO_BUTTON) {
          ++go_clicks;
          SetWindowTextA(Item(IDC_NAME_EDIT), "went");
          return TRUE;
        }
        if (LOWORD(wp) == IDOK && end_with >= 0) {
          EndDialog(hwnd(), end_with);
          return TRUE;
        }
        return FALSE;
    }
    return FALSE;
  }
};

// CreateModeless returns only after WM_INITDIALOG has been handled, so the form is already bound.
// Window::From must still reject the dialog.
TEST(Dialog, ModelessBindsAtInitDialog) {
  Form form;
  HWND hwnd = form.CreateModeless(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_PLAIN));
  ASSERT_NE(hwnd, nullptr);
  EXPECT_TRUE(form.init_seen);
  EXPECT_EQ(form.hwnd_at_init, hwnd);
  EXPECT_EQ(Dialog::From(hwnd), &form);
  EXPECT_EQ(Window::From(hwnd), nullptr);
  // The click reaches OnMessage as WM_COMMAND, which counts it and sets the edit's text.
  wintest::Click(wintest::Child(hwnd, IDC_GO_BUTTON));
  EXPECT_EQ(form.go_clicks, 1);
  EXPECT_EQ(wintest::Text(wintest::Child(hwnd, IDC_NAME_EDIT)), "went");
  DestroyWindow(hwnd);
  EXPECT_EQ(form.hwnd(), nullptr);
}

TEST(Dialog, ObjectGoingDestroysModeless) {
  HWND hwnd;
  {
    Form form;
    hwnd = form.CreateModeless(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_PLAIN));
    ASSERT_NE(hwnd, nullptr);
  }
  EXPECT_FALSE(IsWindow(hwnd));
}

// ShowModal returns only after EndDialog with the code taken from end_with. hwnd() is null by then
// because WM_NCDESTROY has passed.
TEST(Dialog, ModalReturnsTheEndCode) {
  Form form;
  form.end_with = 42;
  EXPECT_EQ(form.ShowModal(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_PLAIN)), 42);
  EXPECT_TRUE(form.init_seen);
  EXPECT_EQ(form.hwnd(), nullptr);
}

// Registering twice must succeed. IDD_CLASSED names this class, so the dialog window belongs to it
// and still binds through the trampoline.
TEST(Dialog, TemplateWithItsOwnClass) {
  ASSERT_TRUE(Dialog::RegisterDialogClass(GetModuleHandleA(nullptr), "WinkitTestDialogClass"));
  ASSERT_TRUE(Dialog::RegisterDialogClass(GetModuleHandleA(nullptr), "WinkitTestDialogClass"));
  Form form;
  HWND hwnd = form.CreateModeless(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CLASSED));
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(wintest::ClassOf(hwnd), "WinkitTestDialogClass");
  EXPECT_EQ(Dialog::From(hwnd), &form);
  wintest::Click(wintest::Child(hwnd, IDC_GO_BUTTON));
  EXPECT_EQ(form.go_clicks, 1);
}

}  // namespace
}  // namespace winkit
