/*
 * Reports whether a path matches a regular file whose name does not start with a dot. One trailing
 * backslash is dropped first, and the rest is read as a glob pattern, so any single match of that
 * kind is enough.
 */
#include <glob.h>
#include <sys/stat.h>

#include "path_exists.h"

namespace lintel {

bool PathExists(const std::string& path) {
  std::string name = path;
  if (!name.empty() && name.back() == '\\') name.pop_back();
  if (name.empty()) return false;
  glob_t g{};
  bool found = false;
  if (::glob(name.c_str(), GLOB_NOSORT | GLOB_NOESCAPE, nullptr, &g) == 0) {
    for (std::size_t i = 0; i < g.gl_pathc && !found; ++i) {
      const std::string hit = g.gl_pathv[i];
      const std::size_t slash = hit.rfind('/');
      struct stat st {};
      // The name after the last slash must not start with a dot, and it must stat as a regular
      // file; a match with no slash is checked from its first character.
      found = hit[slash == std::string::npos ? 0 : slash + 1] != '.' && ::stat(hit.c_str(), &st) == 0 &&
              S_ISREG(st.st_mode);
    }
  }
  ::globfree(&g);
  return found;
}

}  // namespace lintel
