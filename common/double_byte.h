// The two double-byte rules of code page 932 text. The script language knows
// fewer lead bytes than the system code page; a caller names the rule it means.
#pragma once

#include <cstddef>
#include <string_view>

namespace kit {

// Lead bytes of the script language (compiler, declaration scanner).
constexpr bool IsScriptLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF) || (c >= 0xFA && c <= 0xFC);
}

// Lead bytes of the system code page (file names, window texts).
constexpr bool IsSystemLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Bytes that may follow a lead byte; "/" (and every other byte below 0x40) never does.
constexpr bool IsTrailByte(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC); }

// Bytes of the character at pos: 2 for a lead byte followed by a trail byte, else 1.
constexpr std::size_t ScriptCharLength(std::string_view s, std::size_t pos) {
  return pos + 1 < s.size() && IsScriptLeadByte(static_cast<unsigned char>(s[pos])) &&
                 IsTrailByte(static_cast<unsigned char>(s[pos + 1]))
             ? 2
             : 1;
}
constexpr std::size_t SystemCharLength(std::string_view s, std::size_t pos) {
  return pos + 1 < s.size() && IsSystemLeadByte(static_cast<unsigned char>(s[pos])) &&
                 IsTrailByte(static_cast<unsigned char>(s[pos + 1]))
             ? 2
             : 1;
}

}  // namespace kit
