/*
 * Draws one tree-view item by hand from its custom-draw notification. It first fetches the item's
 * text, icons and state, then indents by the item's depth and draws the connecting lines with a
 * grey pen. Next come the button and icon from the tree's normal image list, then the text: white
 * on the background, or black on grey when selected. A focus rectangle is added only while the
 * tree has the keyboard focus.
 */
#include "tree_draw_win32.h"

namespace sprigwell {
namespace {

// Pixels per level; the line, button, icon and text offsets below are fixed positions inside each
// level's slot.
constexpr int kLevelWidth = 18;
constexpr COLORREF kGrey = RGB(128, 128, 128);

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

HTREEITEM Next(HWND tree, HTREEITEM item, UINT how) { return TreeView_GetNextItem(tree, item, how); }

}  // namespace

void DrawTreeItem(HWND tree, const NMTVCUSTOMDRAW& draw) {
  HDC dc = draw.nmcd.hdc;
  const auto item = reinterpret_cast<HTREEITEM>(draw.nmcd.dwItemSpec);
  char text[256] = {};
  TVITEMA info{};
  info.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE;
  info.stateMask = TVIS_EXPANDED | TVIS_SELECTED;
  info.hItem = item;
  info.pszText = text;
  info.cchTextMax = sizeof text;
  // Without the item's data the function returns before drawing anything.
  if (!SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info))) return;

  int depth = 0;
  for (HTREEITEM up = Next(tree, item, TVGN_PARENT); up; up = Next(tree, up, TVGN_PARENT)) ++depth;
  const int top = draw.nmcd.rc.top;
  // Example: an item two levels down in a row starting at 0 gets x = 36, and its ancestors'
  // verticals fall at 27 and 9.
  const int x = draw.nmcd.rc.left + kLevelWidth * depth;

  HPEN pen = CreatePen(PS_SOLID, 1, kGrey);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  Line(dc, x + 9, top + 9, x + 27, top + 9);
  // The upper half of the vertical joins the item to its parent or previous sibling, so only the
  // first root item lacks it.
  if (Next(tree, item, TVGN_PARENT) || Next(tree, item, TVGN_PREVIOUS)) Line(dc, x + 9, top, x + 9, top + 9);
  if (Next(tree, item, TVGN_NEXT)) Line(dc, x + 9, top + 9, x + 9, top + 16);
  int ancestor_x = x;
  // Each ancestor that has a later sibling carries its vertical through this row, one level
  // further left per step.
  for (HTREEITEM up = Next(tree, item, TVGN_PARENT); up; up = Next(tree, up, TVGN_PARENT)) {
    ancestor_x -= kLevelWidth;
    if (Next(tree, up, TVGN_NEXT)) Line(dc, ancestor_x + 9, top, ancestor_x + 9, top + 16);
  }
  // The old pen goes back first, since a pen still selected into the device context must not be
  // deleted.
  SelectObject(dc, old_pen);
  DeleteObject(pen);

  HIMAGELIST icons = TreeView_GetImageList(tree, TVSIL_NORMAL);
  const bool selected = (info.state & TVIS_SELECTED) != 0;
  if (Next(tree, item, TVGN_CHILD)) {
    const int button = (info.state & TVIS_EXPANDED) ? kExpandedButtonImage : kCollapsedButtonImage;
    ImageList_Draw(icons, button, dc, x, top, ILD_TRANSPARENT);
  }
  ImageList_Draw(icons, selected ? info.iSelectedImage : info.iImage, dc, x + 18, top, ILD_TRANSPARENT);

  RECT line = {x + 38, top, draw.nmcd.rc.right, draw.nmcd.rc.bottom};
  const int length = lstrlenA(text);
  RECT extent = line;
  // DT_CALCRECT only measures into extent; the text itself is drawn further down into line.
  DrawTextA(dc, text, length, &extent, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_CALCRECT);
  // DT_CALCRECT keeps the top: centre the measured extent on the row.
  const int height = extent.bottom - extent.top;
  extent.top = top + (draw.nmcd.rc.bottom - top - height) / 2;
  extent.bottom = extent.top + height;
  if (selected) {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, kGrey);
    SetTextColor(dc, RGB(0, 0, 0));
  } else {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
  }
  DrawTextA(dc, text, length, &line, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // Some trees flag the caret item focused even when they lack the focus.
  const bool focused = (draw.nmcd.uItemState & CDIS_FOCUS) && GetFocus() == tree;
  if (focused) DrawFocusRect(dc, &extent);
}

}  // namespace sprigwell
