// Path helpers over CP932 bytes: a "\\" may be the second byte of a double-byte
// character, so paths are walked by characters.
#include "paths.h"

#include "scanner.h"

namespace sprigwell {

std::string IniPathFor(const std::string& program) {
  std::size_t dot = std::string::npos;
  for (std::size_t i = 0; i < program.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(program[i]);
    if (IsLeadByte(c) && i + 1 < program.size()) {
      ++i;
    } else if (c == '\\' || c == '/') {
      dot = std::string::npos;
    } else if (c == '.') {
      dot = i;
    }
  }
  return (dot == std::string::npos ? program : program.substr(0, dot)) + ".ini";
}

std::string FolderOf(const std::string& path) {
  std::size_t cut = 0;
  for (std::size_t i = 0; i < path.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(path[i]);
    if (IsLeadByte(c) && i + 1 < path.size()) ++i;
    else if (c == '\\' || c == '/') cut = i + 1;
  }
  return path.substr(0, cut);
}

std::string FileNameOf(const std::string& path) { return path.substr(FolderOf(path).size()); }

}  // namespace sprigwell
