// ASCII case folding. Only the letters A-Z and a-z change; every other byte,
// including the bytes of double-byte characters, compares as it is.
#pragma once

#include <string>
#include <string_view>

namespace kit {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Byte order of a and b, byte by byte with ASCII letters folded to lower case:
// <0, 0 or >0.
int CompareNoCase(std::string_view a, std::string_view b);
inline bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

// The text with its single-byte ASCII letters folded; the characters of the
// system code page's double-byte rule are left whole.
std::string ToAsciiLower(std::string_view text);
std::string ToAsciiUpper(std::string_view text);

}  // namespace kit
