/*
 * Splits path text by walking it one system character at a time with SystemCharLength. A byte
 * counts as a separator or dot only when it is a character of its own. Each part function finds
 * the last separator through LastSeparator. IsDeviceName compares the file name's stem against the
 * Windows device names.
 */
#include "path_text.h"

#include "ascii.h"
#include "double_byte.h"

namespace kit {

std::size_t LastSeparator(std::string_view path, std::string_view separators) {
  std::size_t last = std::string_view::npos;
  for (std::size_t i = 0; i < path.size();) {
    const std::size_t n = SystemCharLength(path, i);
    // A byte inside a double-byte character never counts: in the pair 0x95 0x5C, the 0x5C is a
    // trail byte.
    if (n == 1 && separators.find(path[i]) != std::string_view::npos) last = i;
    i += n;
  }
  return last;
}

bool EndsWithSeparator(std::string_view path, std::string_view separators) {
  return !path.empty() && LastSeparator(path, separators) == path.size() - 1;
}

std::string_view FileNamePart(std::string_view path, std::string_view separators) {
  const std::size_t sep = LastSeparator(path, separators);
  return sep == std::string_view::npos ? path : path.substr(sep + 1);
}

std::string_view FolderPart(std::string_view path, std::string_view separators) {
  const std::size_t sep = LastSeparator(path, separators);
  return sep == std::string_view::npos ? std::string_view() : path.substr(0, sep + 1);
}

std::string ReplaceExtension(std::string_view path, std::string_view extension, std::string_view separators) {
  const std::size_t sep = LastSeparator(path, separators);
  // The dot search starts after the last separator, so a dot in a folder name, as in "a.b\c", is
  // never taken as the extension.
  const std::size_t name = sep == std::string_view::npos ? 0 : sep + 1;
  std::size_t dot = std::string_view::npos;
  for (std::size_t i = name; i < path.size();) {
    const std::size_t n = SystemCharLength(path, i);
    if (n == 1 && path[i] == '.') dot = i;
    i += n;
  }
  std::string out(dot == std::string_view::npos ? path : path.substr(0, dot));
  out += extension;
  return out;
}

bool IsDeviceName(std::string_view path, std::string_view separators) {
  std::string_view name = FileNamePart(path, separators);
  // The stem runs to the first dot and loses its trailing blanks, so "PRN  .log" gives "PRN".
  name = name.substr(0, name.find('.'));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  for (std::string_view device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (EqualNoCase(name, device)) return true;
  }
  return name.size() == 4 && (EqualNoCase(name.substr(0, 3), "COM") || EqualNoCase(name.substr(0, 3), "LPT")) &&
         name[3] >= '1' && name[3] <= '9';
}

}  // namespace kit
