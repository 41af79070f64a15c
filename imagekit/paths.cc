/*
 * Provides helpers for backslash-separated paths held in the system code page. They scan by
 * character, so the second byte of a double-byte character is never taken for "\" or ".". Names,
 * extensions and folders are split at the last such single-byte separator, found through
 * kit::LastSeparator. Case changes affect ASCII letters only. Trimming removes spaces alone, and
 * Trimmed turns a number into its decimal text.
 */
#include "paths.h"

#include "ascii.h"
#include "double_byte.h"
#include "path_text.h"

namespace imagekit {

namespace {

// Positions of single-byte characters, scanning CP932 so that a trail byte 0x5C
// of a double-byte character is never taken for "\".
template <typename F>
void ForEachSingle(std::string_view s, F&& f) {
  for (size_t i = 0; i < s.size(); ++i) {
    // A two-byte character is skipped whole, and f never sees its trail byte.
    if (kit::SystemCharLength(s, i) == 2) {
      ++i;
      continue;
    }
    f(i, s[i]);
  }
}

// Position of the last single-byte character that is one of `chars`.
size_t LastOf(std::string_view s, std::string_view chars) { return kit::LastSeparator(s, chars); }

}  // namespace

// Example: in "C:\a\b", from 3 returns 4, the first "\" at or past from; if none is found, npos.
size_t FindDirSep(std::string_view path, size_t from) {
  size_t found = std::string_view::npos;
  ForEachSingle(path, [&](size_t i, char c) {
    if (found == std::string_view::npos && i >= from && c == '\\') found = i;
  });
  return found;
}

std::string ExtensionOf(std::string_view path) {
  size_t dot = LastOf(path, ".");
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

std::string FileNameOf(std::string_view path) { return std::string(kit::FileNamePart(path, "\\")); }

std::string FolderOf(std::string_view path) {
  size_t sep = LastOf(path, "\\");
  return std::string(sep == std::string_view::npos ? path : path.substr(0, sep + 1));
}

// Example: "C:\img\pic.hpg" gives "pic". No separator, or a name shorter than five characters such
// as "p.g", gives an empty result. The name is cut at its first dot.
std::string BaseNameOf(std::string_view path) {
  size_t sep = LastOf(path, "\\/");
  if (sep == std::string_view::npos) return {};
  std::string_view name = path.substr(sep + 1);
  if (name.size() < 5) return {};
  size_t dot = std::string_view::npos;
  ForEachSingle(name, [&](size_t i, char c) {
    if (c == '.' && dot == std::string_view::npos) dot = i;
  });
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string AddDirSep(std::string_view path) {
  std::string out(path);
  // For an empty path, LastOf returns npos, which equals size() - 1, so the empty() test is what
  // adds the "\".
  if (LastOf(out, "\\") != out.size() - 1 || out.empty()) out += '\\';
  return out;
}

std::string AddQuotesToFN(std::string_view path) {
  if (path.find_first_of(" ,") == std::string_view::npos) return std::string(path);
  return "\"" + std::string(path) + "\"";
}

std::string UpperExtension(std::string_view path) {
  // The last dot, "\" or "/" must be a dot; in "C:\a.b\c" it is "\", so the result is empty.
  size_t mark = LastOf(path, ".\\/");
  if (mark == std::string_view::npos || path[mark] != '.') return {};
  return ToUpper(path.substr(mark + 1));
}

std::string ToUpper(std::string_view text) { return kit::ToAsciiUpper(text); }

std::string ToLower(std::string_view text) { return kit::ToAsciiLower(text); }

std::string Trim(std::string_view text) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  size_t e = text.find_last_not_of(' ');
  return std::string(text.substr(b, e - b + 1));
}

// No trimming happens: -3 becomes "-3", as in the converter command lines.
std::string Trimmed(long value) { return std::to_string(value); }

}  // namespace imagekit
