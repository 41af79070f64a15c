/*
 * Reports whether a path names a file that is not a directory, not hidden and not a system file.
 * One trailing backslash is dropped first, and wildcards go through FindFirstFileA, so any one
 * matching entry of that kind is enough.
 */
#include <windows.h>

#include "path_exists.h"

namespace lintel {

bool PathExists(const std::string& path) {
  std::string name = path;
  if (!name.empty() && name.back() == '\\') name.pop_back();
  if (name.empty()) return false;
  WIN32_FIND_DATAA fd{};
  HANDLE h = FindFirstFileA(name.c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) return false;
  bool found = false;
  do {
    found = (fd.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) == 0;
  } while (!found && FindNextFileA(h, &fd));
  FindClose(h);
  return found;
}

}  // namespace lintel
