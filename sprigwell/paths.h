// Path helpers for CP932 paths with "\\" or "/" separators.
#pragma once

#include <string>

namespace sprigwell {

// The program's path with its extension replaced by ".ini".
std::string IniPathFor(const std::string& program);

// The folder part of a path, with its last separator ("" when there is none).
std::string FolderOf(const std::string& path);

// The file name without its folder.
std::string FileNameOf(const std::string& path);

}  // namespace sprigwell
