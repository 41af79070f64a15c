// Path text in code page 932. A separator is a byte of its own: the trail byte
// of a double-byte character (system rule) is never taken for "\", and since
// "/" is never a trail byte, "/" always separates. Nothing here touches the
// file system.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kit {

// Both separators the kit's programs meet in path text.
inline constexpr std::string_view kAnySeparator = "\\/";

// Position of the last separator (a byte of `separators`), or npos.
std::size_t LastSeparator(std::string_view path, std::string_view separators = kAnySeparator);

// Whether the path ends in a separator (a trail byte 0x5C is none).
bool EndsWithSeparator(std::string_view path, std::string_view separators = kAnySeparator);

// The file name: the text after the last separator, the whole path when there is none.
std::string_view FileNamePart(std::string_view path, std::string_view separators = kAnySeparator);

// The folder: the path up to and including its last separator, "" when there is none.
std::string_view FolderPart(std::string_view path, std::string_view separators = kAnySeparator);

// The path with the extension of its file name (from its last ".") replaced by
// `extension` (".ini"); a name without "." gets `extension` appended.
std::string ReplaceExtension(std::string_view path, std::string_view extension,
                             std::string_view separators = kAnySeparator);

// Whether the file name of the path is one Windows gives to a device (CON,
// PRN, AUX, NUL, COM1-COM9, LPT1-LPT9, CONIN$, CONOUT$; any case, with any
// extension or trailing blanks): opening it opens the device, in any folder.
bool IsDeviceName(std::string_view path, std::string_view separators = kAnySeparator);

}  // namespace kit
