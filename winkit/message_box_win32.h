// The Prompt seam (common/prompt.h) shown as message boxes of the Windows API.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "prompt.h"

namespace winkit {

// MessageBoxA with the box's buttons, icon and default button; a box without a
// title gets the program's title given here. owner may be null.
class MessageBoxPrompt : public kit::Prompt {
 public:
  MessageBoxPrompt(HWND owner, std::string title) : owner_(owner), title_(std::move(title)) {}
  kit::Answer Show(const kit::Box& box) override;
  void set_owner(HWND owner) { owner_ = owner; }

 private:
  HWND owner_;
  std::string title_;
};

// The MessageBoxA flags for a box (MB_OK..., MB_ICON..., MB_DEFBUTTON2).
UINT MessageBoxFlags(const kit::Box& box);

}  // namespace winkit
