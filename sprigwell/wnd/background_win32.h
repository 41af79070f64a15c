// The tree's background picture: its state under its own lock, the tiled
// erase, the custom-drawn items and the commands that choose or remove it.
//
// Lock order: the tree lock, then the background lock, never the reverse.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "painter_win32.h"
#include "picture_win32.h"

namespace sprigwell {

class BackgroundPainter : public TreePainter {
 public:
  // tree_lock: the main window's; folders: where plug-ins are looked for
  // (the program's folder and the current folder when not given).
  explicit BackgroundPainter(CRITICAL_SECTION& tree_lock,
                             std::function<std::vector<std::string>()> folders = PluginFolders);
  ~BackgroundPainter() override;

  void Attach(HWND tree) override { tree_ = tree; }
  void Detach() override { tree_ = nullptr; }
  bool Erase(HDC dc) override;
  std::optional<LRESULT> CustomDraw(NMTVCUSTOMDRAW& draw) override;
  void Expanded() override;
  void Choose(HWND owner) override;
  void Remove() override { SetImage(""); }
  // Releases the picture; decodes the file at path (none when empty); repaints.
  void SetImage(const std::string& path) override;
  std::string image() const override;

  // The decoded picture's size (0 x 0 without one).
  SIZE picture_size() const;

 private:
  void Repaint();

  CRITICAL_SECTION& tree_lock_;
  std::function<std::vector<std::string>()> folders_;
  mutable CRITICAL_SECTION lock_;  // the background lock: path and picture
  std::string path_;
  TPicture picture_;
  HWND tree_ = nullptr;
};

}  // namespace sprigwell
