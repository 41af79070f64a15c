// The tree's painter: what the background picture hooks into. The main window
// calls it at the places below; this base draws nothing, so the tree paints
// itself in the normal way.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <optional>
#include <string>

namespace sprigwell {

class TreePainter {
 public:
  virtual ~TreePainter() = default;
  // After the tree is created, and before it is destroyed.
  virtual void Attach(HWND tree) {}
  virtual void Detach() {}
  // WM_ERASEBKGND of the tree: true when the painter erased it.
  virtual bool Erase(HDC dc) { return false; }
  // NM_CUSTOMDRAW of the tree: the answer, or nothing for the tree's own drawing.
  virtual std::optional<LRESULT> CustomDraw(NMTVCUSTOMDRAW& draw) { return std::nullopt; }
  // An item was expanded or collapsed.
  virtual void Expanded() {}
  // Commands: choose a picture (owner for the dialog), remove it.
  virtual void Choose(HWND owner) {}
  virtual void Remove() {}
  // The picture path saved as "BkImage"; set at start from the settings.
  virtual void SetImage(const std::string& path) { path_ = path; }
  virtual std::string image() const { return path_; }

 private:
  std::string path_;
};

}  // namespace sprigwell
