/*
 * Reads the /proc/self/exe link, doubling the buffer while readlink fills it completely, since a
 * full buffer may hold a cut path.
 */
#include <limits.h>
#include <unistd.h>

#include <vector>

#include "program_path.h"

namespace kit {

std::string ProgramPath() {
  std::vector<char> buf(PATH_MAX + 1);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<std::size_t>(n));
    buf.resize(buf.size() * 2);
  }
}

}  // namespace kit
