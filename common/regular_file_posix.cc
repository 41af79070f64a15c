/*
 * stat follows links, and any stat failure gives false.
 */
#include <sys/stat.h>

#include "regular_file.h"

namespace kit {

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace kit
