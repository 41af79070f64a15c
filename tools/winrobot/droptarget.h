// Texts of the drop-target test window, shared with its test.
#pragma once

#define DROPTARGET_CLASS "KitDropTarget"
#define DROPTARGET_CAPTION "\x83h\x83\x8D\x83" "b\x83v\x90\xE6"  // "ドロップ先"
// Box after a drop: "<count>個のファイルを受け取りました"
#define DROPTARGET_RECEIVED \
  "\x8C\xC2\x82\xCC\x83t\x83@\x83" "C\x83\x8B\x82\xF0\x8E\xF3\x82\xAF\x8E\xE6\x82\xE8\x82\xDC\x82\xB5\x82\xBD"
#define DROPTARGET_EDIT_ID 101
#define DROPTARGET_LIST_ID 102
#define DROPTARGET_TREE_ID 103
#define DROPTARGET_VIEW_ID 104
#define DROPTARGET_STATUS_ID 105
