// The editor's smaller windows: the region text, the busy notice, the apply
// result and the password box.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls_win32.h"

namespace spotsmith {

inline constexpr char kTextClass[] = "SpotsmithText";
inline constexpr char kBusyClass[] = "SpotsmithBusy";
inline constexpr char kResultClass[] = "SpotsmithResult";
inline constexpr char kPasswordClass[] = "SpotsmithPassword";

enum SmallId : int {
  kRegionText = 501,
  kResultText,
  kResultClose,
  kPasswordPrompt,
  kPasswordBox,
  kPasswordOk,
  kPasswordCancel,
  kBusyLine,
  kBusyNote,
};

// A window that keeps others disabled while it is open. It does not block:
// its buttons act and close it.
class ModalWindow : public Window {
 public:
  void OpenOver(std::vector<HWND> owners);
  void Close();

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  std::vector<HWND> disabled_;
};

// The region text: selected whole when it gets the focus.
class RegionTextWindow : public Window {
 public:
  HWND Create(HWND owner);
  void SetRegionText(const std::string& text);
  std::string region_text() const { return WindowText(Item(hwnd(), kRegionText)); }

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

// "処理実行中": shown while the apply runs, shaped by its region.
class BusyWindow : public Window {
 public:
  HWND Create(HWND owner);

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

// The apply's result text with a close button; runs its own message loop until
// closed, with the owners disabled.
void ShowResult(const std::vector<HWND>& owners, const std::string& text);

// The password input box, prefilled; `answer` gets the text when OK is pressed.
class PasswordBox : public ModalWindow {
 public:
  HWND Open(std::vector<HWND> owners, const std::string& prefill, std::function<void(const std::string&)> answer);

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  std::function<void(const std::string&)> answer_;
};

}  // namespace spotsmith
