// Path strings. Paths are CP932 bytes with "\" as separator; nothing here touches
// the file system.
#pragma once

#include <string>
#include <string_view>

namespace imagekit {

// Text after the last "." of the whole string; empty when there is none.
std::string ExtensionOf(std::string_view path);
// Text after the last "\"; the whole path when there is none.
std::string FileNameOf(std::string_view path);
// Path up to and including the last "\"; the whole path when there is none.
std::string FolderOf(std::string_view path);
// File name (after the last "\" or "/") up to its first "."; the whole name when it
// has no "."; empty when the path has no separator or the name is shorter than 5.
std::string BaseNameOf(std::string_view path);

// The path with a trailing "\" added when missing.
std::string AddDirSep(std::string_view path);

// Position of the first "\" at or after `from` that is a character of its own
// (never the trail byte of a double-byte character); npos when there is none.
size_t FindDirSep(std::string_view path, size_t from = 0);
// The path in double quotes when it holds a blank or a comma.
std::string AddQuotesToFN(std::string_view path);
// Scanning backwards, the text after the last "." in upper case; empty when a
// "\" or "/" comes first.
std::string UpperExtension(std::string_view path);

// ASCII case mapping; bytes of double-byte characters are left alone.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
// Blanks (spaces) removed at both ends.
std::string Trim(std::string_view text);
// Decimal text without blanks ("-" for negatives).
std::string Trimmed(long value);

}  // namespace imagekit
