// Reading common controls of another process: their messages carry pointers, so the
// structures and text buffers are placed in the target process's memory.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace winrobot {

struct TreeRow {
  int depth;         // 0 for a root
  std::string text;  // CP932
  bool operator==(const TreeRow&) const = default;
};

// Every item of a tree view, depth first (collapsed branches too).
std::vector<TreeRow> TreeItems(HWND tree);
// Every row of a list view, each with the texts of all its columns.
std::vector<std::vector<std::string>> ListViewRows(HWND list);
// Text of one part of a status bar.
std::string StatusText(HWND status, int part = 0);

}  // namespace winrobot
