// Helpers of the window tests: the tree view as text, dialogs answered from a
// thread, the settings key of a test.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace sprigwell::wndtest {

// One line per item, indented two blanks per level: text, "*" when bold,
// " <icon,selected icon>".
std::string ShownTree(HWND tree);
// The item at a path of texts from the root ("Default/Var/int x"), or null.
HTREEITEM ItemAt(HWND tree, const std::string& path);
// The centre of the item's text, in the coordinates of `in`.
POINT ItemPoint(HWND tree, HTREEITEM item, HWND in);
// Text of the simple status bar.
std::string StatusBarText(HWND status);

// Rewrites a file as an editor saves it, with a last-write time 2 s past both its
// old time and the clock, so the change is seen as newer than anything the
// truncation before the write showed.
void SaveAsEditor(const std::string& path, const std::string& text);

// Deletes HKCU\Software\Quenby\Lumet\<key> with everything below it.
void DeleteSettings(const std::string& key);

// Waits on a thread of its own for a visible top-level window of this process
// with class `cls`, then runs `act` on it (there, not on the test's thread).
class DialogWatch {
 public:
  DialogWatch(const char* cls, std::function<void(HWND)> act);
  ~DialogWatch();
  bool seen() const { return seen_; }

 private:
  std::string cls_;
  std::function<void(HWND)> act_;
  std::atomic<bool> stop_{false}, seen_{false};
  std::thread thread_;
};

// Sends a command to a dialog's button as a click would (from any thread).
void PressButton(HWND dialog, int id);

}  // namespace sprigwell::wndtest
