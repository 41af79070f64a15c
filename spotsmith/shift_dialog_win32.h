// The batch shift window: the layers for multiple selection, the X and Y
// amounts (a minus sign allowed), run, select all and close.
#pragma once

#include <string>
#include <vector>

#include "small_windows_win32.h"

namespace spotsmith {

class Session;

enum ShiftId : int {
  kShiftList = 701,
  kShiftHint,
  kShiftXLabel,
  kShiftXBox,
  kShiftYLabel,
  kShiftYBox,
  kShiftMinusNote,
  kShiftRun,
  kShiftSelectAll,
  kShiftClose,
};

inline constexpr char kShiftClass[] = "SpotsmithShift";

class ShiftDialog : public ModalWindow {
 public:
  explicit ShiftDialog(Session& session) : session_(session) {}
  HWND Create(HWND owner);
  void Open(std::vector<HWND> owners, const std::vector<std::string>& paths);
  HWND control(int id) const { return Item(hwnd(), id); }

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  static bool AmountKeys(void* self, HWND box, UINT msg, WPARAM wp);
  void Run();

  Session& session_;
};

}  // namespace spotsmith
