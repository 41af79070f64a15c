#include "collect.h"

#include "files.h"
#include "paths.h"
#include "path_text.h"

namespace recaster {

namespace {

bool IsSystemLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Fewer than two characters of the system code page.
bool TooShort(std::string_view text) {
  return text.size() < 2 || (text.size() == 2 && IsSystemLead(static_cast<unsigned char>(text[0])));
}

}  // namespace

bool KindAccepts(int kind, std::string_view ext) {
  const bool jpeg = ext == "JPG" || ext == "JPEG";
  switch (kind) {
    case 0: return ext == "HPG" || ext == "BMP" || ext == "PNG" || jpeg;
    case 1: return ext == "HPG";
    case 2: return ext == "BMP";
    case 3: return ext == "PNG";
    case 4: return jpeg;
    default: return false;
  }
}

int CollectImages(std::string* folder, int kind, ImageLists* lists) {
  lists->folders.clear();
  lists->files.clear();
  if (TooShort(*folder) || !imagekit::DirExists(*folder)) return kUnusableFolder;
  if (kit::EndsWithSeparator(*folder)) folder->pop_back();  // "表" ends in 0x5C: no separator
  *folder += imagekit::NativeSeparator();

  // One listing per folder serves both lists: the folders it holds join the walk,
  // its files join the file list in the same folder order.
  lists->folders.push_back(*folder);
  for (size_t i = 0; i < lists->folders.size(); ++i) {
    const std::string here = lists->folders[i];
    imagekit::ListFolder(here, [&](std::string_view name, bool is_folder) {
      if (is_folder) {
        lists->folders.push_back(here + std::string(name) + imagekit::NativeSeparator());
      } else if (KindAccepts(kind, imagekit::ToUpper(imagekit::ExtensionOf(name)))) {
        lists->files.push_back(here + std::string(name));
      }
    });
  }
  return 0;
}

}  // namespace recaster
