#include "files.h"

namespace imagekit {

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  if (!out.empty() && out.back() != '\\' && out.back() != '/') out += NativeSeparator();
  return out + std::string(name);
}

}  // namespace imagekit
