/*
 * Compares and case-folds byte strings, changing only ASCII letters. Folding steps through the
 * text one character at a time by the system code page's double-byte rule, so a trail byte such as
 * 0x61 after lead byte 0x82 is left as it is.
 */
#include "ascii.h"

#include "double_byte.h"

namespace kit {
namespace {

template <char (*Fold)(char)>
std::string FoldSingleBytes(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size();) {
    const std::size_t n = SystemCharLength(out, i);
    if (n == 1) out[i] = Fold(out[i]);
    i += n;
  }
  return out;
}

}  // namespace

int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(AsciiLower(a[i]));
    const auto y = static_cast<unsigned char>(AsciiLower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text is a prefix of the other, the shorter one orders first: "ab" against "AB_" gives
  // -1.
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

std::string ToAsciiLower(std::string_view text) { return FoldSingleBytes<AsciiLower>(text); }
std::string ToAsciiUpper(std::string_view text) { return FoldSingleBytes<AsciiUpper>(text); }

}  // namespace kit
