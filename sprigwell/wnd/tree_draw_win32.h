// Drawing one tree item over the background picture: lines, button, icon and
// text, as the tree would, in white.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace sprigwell {

// Image-list places of the node buttons.
inline constexpr int kExpandedButtonImage = 7;
inline constexpr int kCollapsedButtonImage = 8;

// Draws the item of an item-prepaint notification into its device context.
void DrawTreeItem(HWND tree, const NMTVCUSTOMDRAW& draw);

}  // namespace sprigwell
