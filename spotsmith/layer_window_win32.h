// The layer window: the layer list, the show and transparency switches, the
// order buttons, remove, clear and add.
#pragma once

#include <string>
#include <vector>

#include <memory>

#include "controls_win32.h"
#include "drop_target_win32.h"

namespace spotsmith {

class Session;

enum LayerId : int {
  kLayerList = 401,
  kShowCheck,
  kTransparentCheck,
  kToFrontButton,
  kForwardButton,
  kBackwardButton,
  kToBackButton,
  kRemoveButton,
  kClearButton,
  kAddButton,
};

inline constexpr char kLayerClass[] = "SpotsmithLayers";

class LayerWindow : public Window {
 public:
  explicit LayerWindow(Session& session) : session_(session) {}
  HWND Create(HWND owner);
  HWND control(int id) const { return Item(hwnd(), id); }

  // Refills the list; the switches do nothing meanwhile.
  void SetLines(const std::vector<std::string>& lines);
  void Select(int i);
  int selected() const;
  void ShowFlags(bool shown, bool transparent);
  void ClearFlags();

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  Session& session_;
  std::unique_ptr<winkit::FileDrop> drop_;
  bool refilling_ = false;
};

}  // namespace spotsmith
