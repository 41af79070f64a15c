// The file helper class of the image programs: a thin face over files.h and
// paths.h, called through an instance.
#pragma once

#include <string>
#include <string_view>

#include "files.h"
#include "paths.h"

namespace imagekit {

class cFile {
 public:
  bool FileExists(std::string_view path) const { return PathExists(path); }
  bool DirExists(std::string_view folder) const { return imagekit::DirExists(folder); }
  std::string AddDirSep(std::string_view path) const { return imagekit::AddDirSep(path); }
  std::string GetDosShortPathName(std::string_view path) const { return ShortPathOf(path); }
  std::string AddQuotesToFN(std::string_view path) const { return imagekit::AddQuotesToFN(path); }
  std::string Extension(std::string_view path) const { return UpperExtension(path); }
  std::string TempPath() const { return TempFolder(); }
};

}  // namespace imagekit
