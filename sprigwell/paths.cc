// Path helpers over CP932 bytes: a "\\" may be the second byte of a double-byte
// character, so paths are walked by characters.
#include "paths.h"

#include "path_text.h"

namespace sprigwell {

std::string IniPathFor(const std::string& program) { return kit::ReplaceExtension(program, ".ini"); }

std::string FolderOf(const std::string& path) { return std::string(kit::FolderPart(path)); }

std::string FileNameOf(const std::string& path) { return std::string(kit::FileNamePart(path)); }

}  // namespace sprigwell
