/*
 * Converts one character to CP932 with the Windows calls, refusing default or best-fit substitutes
 * and any bytes that do not convert back to the same UTF-16.
 */
#include <windows.h>

#include "code_page.h"

namespace mirel {

bool EncodeChar(char32_t c, std::string* bytes) {
  wchar_t w[2];
  int n = 1;
  // Beyond U+FFFF a surrogate pair is needed: U+1F600 becomes D83D DE00.
  if (c >= 0x10000) {
    w[0] = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
    w[1] = static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    n = 2;
  } else {
    w[0] = static_cast<wchar_t>(c);
  }
  char out[8];
  BOOL used_default = FALSE;
  const int got = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, w, n, out, sizeof out, nullptr, &used_default);
  if (got <= 0 || used_default) return false;
  // Only a round trip counts.
  wchar_t back[4];
  const int m = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, out, got, back, 4);
  if (m != n || back[0] != w[0] || (n == 2 && back[1] != w[1])) return false;
  bytes->assign(out, static_cast<std::size_t>(got));
  return true;
}

}  // namespace mirel
