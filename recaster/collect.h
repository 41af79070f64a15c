// Gathering a batch: the kind table and the breadth-first walk of a folder tree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace recaster {

// The kind selector's entries, in order: all kinds, HPG, BMP, PNG, JPEG.
inline constexpr int kKindCount = 5;

// Whether the kind at `kind` collects files of this upper-case extension. JPEG
// takes JPG and JPEG; an index outside 0..4 accepts nothing.
bool KindAccepts(int kind, std::string_view upper_extension);

inline constexpr int kUnusableFolder = -9;

struct ImageLists {
  std::vector<std::string> folders;  // each ends in a separator; [0] is the top
  std::vector<std::string> files;    // full paths, in folder order
};

// Walks the tree below *folder breadth-first, folders and files in the order the
// file system lists them (hidden and system entries left out), and keeps the files
// that `kind` accepts. *folder loses one trailing "\" or "/" and gets the
// separator ("\" on Windows) back; that text is what the walk starts from.
// 0, or -9 when the text is shorter than two characters or names no folder.
// The lists grow as needed: no tree is too big for them.
int CollectImages(std::string* folder, int kind, ImageLists* lists);

}  // namespace recaster
