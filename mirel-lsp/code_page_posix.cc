/*
 * Converts one character to CP932 through one shared iconv descriptor, then keeps the bytes only
 * when converting them back gives the character's own UTF-8.
 */
#include <iconv.h>

#include <mutex>

#include "code_page.h"
#include "console.h"

namespace mirel {

bool EncodeChar(char32_t c, std::string* bytes) {
  static std::mutex lock;
  // Opened once for all calls; if opening fails, every call returns false.
  static iconv_t cd = iconv_open("CP932", "UTF-32LE");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  char in[4];
  for (int i = 0; i < 4; ++i) in[i] = static_cast<char>((c >> (8 * i)) & 0xFF);
  char out[8];
  char* ip = in;
  char* op = out;
  std::size_t il = sizeof in, ol = sizeof out;
  {
    std::lock_guard<std::mutex> hold(lock);
    // Resets any state an earlier call left before converting; the lock keeps two callers from
    // using the descriptor at once.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1)) return false;
  }
  bytes->assign(out, static_cast<std::size_t>(op - out));
  // Only a round trip counts: the library maps some characters to look-alikes.
  std::string utf8;
  // UTF-8 built by hand for the comparison: U+3042 gives E3 81 82.
  if (c < 0x80) utf8 += static_cast<char>(c);
  else if (c < 0x800) utf8 += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  else if (c < 0x10000)
    utf8 += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
             static_cast<char>(0x80 | (c & 0x3F))};
  else
    utf8 += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
             static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
  return kit::Cp932ToUtf8(*bytes) == utf8;
}

}  // namespace mirel
