// Path text of the compiler: CP932 bytes, split with the double-byte rule so the
// second byte of a character is never taken for a backslash.
#pragma once

#include <string>
#include <string_view>

namespace scribal {

// Double-byte rule of the source code page.
inline bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF) || (c >= 0xFA && c <= 0xFC); }
inline bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// Platform rules (path_posix.cc, path_win32.cc).
bool IsSeparator(char c);         // a folder separator in a native path
char NativeSeparator();
std::size_t RootLength(std::string_view path);  // bytes of the absolute root ("/", "C:\", "\\server\share\"), 0 when relative
bool SamePath(std::string_view a, std::string_view b);

// Position of the last separator, or npos.
std::size_t LastSeparator(std::string_view path);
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
