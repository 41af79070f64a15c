#include "files.h"

#include "output_target.h"

namespace imagekit {

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  if (!out.empty() && out.back() != '\\' && out.back() != '/') out += NativeSeparator();
  return out + std::string(name);
}

int WriteFileReplacing(std::string_view path, std::string_view bytes) {
  return static_cast<int>(kit::WriteReplacing(std::string(path), bytes));
}

}  // namespace imagekit
