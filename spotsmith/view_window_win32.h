// The main window: menus, the mode and region controls, the offset boxes, the
// apply and exit buttons, the pointer labels and the composed picture.
#pragma once

#include <memory>

#include "controls_win32.h"
#include "drop_target_win32.h"
#include "picture_view_win32.h"

namespace spotsmith {

class Session;

enum ViewId : int {
  kModeBox = 201,
  kKindBox,
  kColourBox,
  kOffsetFrame,
  kXLabel,
  kYLabel,
  kXBox,
  kYBox,
  kMakeGaoCheck,
  kApplyButton,
  kExitButton,
  kDecideButton,
  kClearRegionButton,
  kRedrawButton,
  kPointerX,
  kPointerY,
  kVersionLabel,
  kLogo,
  kModeLabel,
  kKindLabel,
  kColourLabel,
  kPicture,
  // menu commands
  kMenuOpen = 301,
  kMenuExit,
  kMenuChange,
  kMenuPassword,
  kMenuLayers,
};

inline constexpr char kViewClass[] = "SpotsmithView";

class ViewWindow : public Window {
 public:
  explicit ViewWindow(Session& session) : session_(session) {}
  HWND Create();
  HWND control(int id) const { return Item(hwnd(), id); }
  PictureView& picture() { return picture_; }

  // The offset boxes show x and y; empty texts when there is no layer.
  void ShowOffsets(const std::string& x, const std::string& y);
  void ShowPointer(int x, int y);
  void BlankPointer();
  bool make_gao() const;
  // The mode's look: offset controls on or off (grey), the pointer of the picture.
  void ShowMode(int mode);
  void ShowKind(int kind);
  COLORREF line_colour() const;

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void OnCommand(int id, int code);
  static bool BoxKeys(void* self, HWND box, UINT msg, WPARAM wp);

  Session& session_;
  std::unique_ptr<winkit::FileDrop> drop_;
  PictureView picture_{session_};
  HBRUSH grey_ = CreateSolidBrush(RGB(224, 224, 224));
};

}  // namespace spotsmith
