// The composed picture of the main window: paints the layers and the region
// outline, moves the current layer by mouse and keys (offset mode) and feeds
// the region state (region mode).
#pragma once

#include "controls_win32.h"
#include "region_editor.h"

namespace spotsmith {

class Session;

inline constexpr char kPictureClass[] = "SpotsmithPicture";
// The picture's size in pixels.
inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;

class PictureView : public Window {
 public:
  explicit PictureView(Session& session) : session_(session) {}
  HWND Create(HWND parent, int id);
  // Repaints from the composed pixels, then draws the region outline.
  void Redraw();
  void set_line_colour(COLORREF c) { colour_ = c; }
  void set_region_pointer(bool arrow) { arrow_ = arrow; }

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Paint(HDC dc);
  void DrawOutline(HDC dc, const RegionOutline& outline);
  void Mouse(UINT msg, WPARAM wp, LPARAM lp);

  Session& session_;
  COLORREF colour_ = RGB(0, 0, 255);
  bool arrow_ = false;
};

}  // namespace spotsmith
