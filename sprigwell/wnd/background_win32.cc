/*
 * Keeps the tree's background picture and its source path under the background lock. It tiles the
 * picture when the tree erases, and takes over item drawing through custom draw while a picture is
 * loaded. SetImage decodes through the plug-ins found in the folders callback, then invalidates
 * the attached tree so that Erase and CustomDraw run with the new picture. Remove, and Choose when
 * a file is picked, both go through SetImage. CustomDraw takes the tree lock before the background
 * lock, in the order the header requires.
 */
#include "background_win32.h"

#include <cstdio>

#include "locked_win32.h"
#include "picture_dialog_win32.h"
#include "texts.h"
#include "tree_draw_win32.h"

namespace sprigwell {

BackgroundPainter::BackgroundPainter(CRITICAL_SECTION& tree_lock, std::function<std::vector<std::string>()> folders)
    : tree_lock_(tree_lock), folders_(std::move(folders)) {
  InitializeCriticalSection(&lock_);
}

BackgroundPainter::~BackgroundPainter() {
  picture_.Release();
  DeleteCriticalSection(&lock_);
}

void BackgroundPainter::SetImage(const std::string& path) {
  {
    Locked locked(lock_);
    picture_.Release();
    // The path is cut to MAX_PATH - 1 bytes, so a longer path is decoded, and reported, in its cut
    // form.
    path_ = path.substr(0, MAX_PATH - 1);
    if (!path_.empty()) {
      TPluginList plugins = FindPlugins(folders_());
      MappedFile file;
      if (file.Open(path_)) DecodePicture(plugins, path_, file, false, &picture_);
      if (const DWORD error = file.Close()) {
        char text[128];
        std::snprintf(text, sizeof text, texts::kUnmapFailed, static_cast<int>(error));
        MessageBoxA(tree_ ? GetParent(tree_) : nullptr, text, texts::kUnmapFailedTitle, MB_OK);
      }
    }
  }
  // Repaint is called only after the lock scope has closed, so the invalidation never runs while
  // the background lock is held.
  Repaint();
}

std::string BackgroundPainter::image() const {
  Locked locked(lock_);
  return path_;
}

SIZE BackgroundPainter::picture_size() const {
  Locked locked(lock_);
  return SIZE{picture_.width, picture_.height};
}

void BackgroundPainter::Repaint() {
  if (tree_) InvalidateRect(tree_, nullptr, TRUE);
}

bool BackgroundPainter::Erase(HDC dc) {
  Locked locked(lock_);
  if (!picture_ || !tree_) return false;
  RECT client;
  GetClientRect(tree_, &client);
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, picture_.bitmap);
  // Tiles start at the client origin. For example, a 100 x 80 picture on a 250 x 200 client gives
  // x = 0, 100, 200 and y = 0, 80, 160: 3 x 3 copies, with the last row and column clipped.
  for (int y = 0; y < client.bottom; y += picture_.height) {
    for (int x = 0; x < client.right; x += picture_.width) {
      BitBlt(dc, x, y, picture_.width, picture_.height, source, 0, 0, SRCCOPY);
    }
  }
  SelectObject(source, old);
  DeleteDC(source);
  return true;
}

std::optional<LRESULT> BackgroundPainter::CustomDraw(NMTVCUSTOMDRAW& draw) {
  Locked tree_locked(tree_lock_);
  Locked locked(lock_);
  if (!picture_) return std::nullopt;
  switch (draw.nmcd.dwDrawStage) {
    // Asking for per-item notices is what lets the item-prepaint case below reach DrawTreeItem.
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
      DrawTreeItem(draw.nmcd.hdr.hwndFrom, draw);
      return CDRF_SKIPDEFAULT;
    default: return CDRF_DODEFAULT;
  }
}

void BackgroundPainter::Expanded() {
  bool shown;
  {
    Locked locked(lock_);
    shown = static_cast<bool>(picture_);
  }
  if (shown) Repaint();
}

void BackgroundPainter::Choose(HWND owner) {
  const std::optional<std::string> chosen = ChoosePicture(owner, image(), folders_);
  if (chosen) SetImage(*chosen);
}

}  // namespace sprigwell
