// Path text of the compiler: CP932 bytes, split with the double-byte rule so the
// second byte of a character is never taken for a backslash.
#pragma once

#include <string>
#include <string_view>

#include "path_text.h"

namespace scribal {

// Platform rules (path_posix.cc, path_win32.cc).
std::string_view Separators();    // the folder separators of a native path
inline bool IsSeparator(char c) { return Separators().find(c) != std::string_view::npos; }
char NativeSeparator();
std::size_t RootLength(std::string_view path);  // bytes of the absolute root ("/", "C:\", "\\server\share\"), 0 when relative
bool SamePath(std::string_view a, std::string_view b);

// Position of the last separator, or npos.
inline std::size_t LastSeparator(std::string_view path) { return kit::LastSeparator(path, Separators()); }
// Whether the byte at pos is a separator and not the second byte of a character.
bool SeparatorAt(std::string_view path, std::size_t pos);
// The file-name component (after the last separator).
std::string_view FileNamePart(std::string_view path);
// Whether the file-name component has an extension.
bool HasExtension(std::string_view path);
// Joins an include text to the folder of the including source: "\" and "/" in
// the text are separators; "." and ".." are resolved; an absolute text stands
// for itself. The result uses the native separator.
std::string JoinInclude(std::string_view source_name, std::string_view text);
// Every separator written as "\" (names stored in a package).
std::string StoredForm(std::string_view path);

}  // namespace scribal
