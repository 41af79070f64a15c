/*
 * Converts script text between UTF-8 and CP932 and maps columns between CP932 bytes and protocol
 * UTF-16 units. FromUtf8 encodes each character and splits the result into lines. Most lines get
 * their columns by walking character widths under the script's pair rule. Lines where that walk
 * would give the wrong answer keep an exact per-byte column table in exact_ instead. Column16,
 * ByteColumn and Offset use that table when a line has one.
 */
#include "text.h"

#include <algorithm>
#include <unordered_map>

#include "code_page.h"
#include "console.h"
#include "double_byte.h"
#include "path.h"

namespace mirel {
namespace {

// Next character of a UTF-8 text; U+FFFD for a byte that starts none.
char32_t NextChar(std::string_view s, std::size_t* i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(*i);
  // n is the number of continuation bytes the lead byte announces. A sequence cut off by the end
  // of the text gives U+FFFD and moves past one byte.
  const std::size_t n = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : 9;
  if (*i + n >= s.size()) {
    ++*i;
    return 0xFFFD;
  }
  char32_t v = n == 0 ? c : n == 1 ? (c & 0x1F) : n == 2 ? (c & 0x0F) : (c & 0x07);
  for (std::size_t k = 1; k <= n; ++k) {
    if ((b(*i + k) & 0xC0) != 0x80) {
      // A malformed sequence uses up only its first byte, so the following byte is decoded fresh.
      ++*i;
      return 0xFFFD;
    }
    v = (v << 6) | (b(*i + k) & 0x3F);
  }
  *i += n + 1;
  return v;
}

// Encodes with a cache: most texts use few distinct characters.
bool Encode(char32_t c, std::string* bytes) {
  // The cache also stores failures, so EncodeChar runs at most once per character per thread, and
  // thread_local means no lock is needed.
  thread_local std::unordered_map<char32_t, std::pair<bool, std::string>> cache;
  auto it = cache.find(c);
  if (it == cache.end()) {
    std::string b;
    const bool ok = EncodeChar(c, &b);
    it = cache.emplace(c, std::make_pair(ok, std::move(b))).first;
  }
  *bytes = it->second.second;
  return it->second.first;
}

bool IsPair(std::string_view s, std::size_t i) {
  return kit::ScriptCharLength(s, i) == 2;
}

}  // namespace

// Performs no checks for surrogates or for values above U+10FFFF. For example, U+00E9 becomes C3
// A9.
std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string ToUtf8(std::string_view cp932) { return kit::Cp932ToUtf8(cp932); }

std::string ToCp932(std::string_view utf8) { return Text::FromUtf8(utf8).bytes(); }

// CR, LF and CRLF pass through unchanged. For each line, columns records the UTF-16 column of
// every output byte, and the table is kept only when the line is marked exact.
Text Text::FromUtf8(std::string_view utf8) {
  Text t;
  t.bytes_.reserve(utf8.size());
  int line = 0;
  int column = 0;
  bool exact = false;
  std::vector<int> columns;  // of the current line, at each byte column
  const auto end_line = [&] {
    if (exact) {
      // The extra line-end entry lets a byte column equal to the line length map to the column
      // just after the last character.
      columns.push_back(column);
      t.exact_[line] = std::move(columns);
    }
    columns.clear();
    exact = false;
    column = 0;
    ++line;
  };
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == '\n' || c == '\r') {
      t.bytes_ += static_cast<char>(c);
      ++i;
      if (c == '\r' && i < utf8.size() && utf8[i] == '\n') {
        t.bytes_ += '\n';
        ++i;
      }
      end_line();
      continue;
    }
    if (c < 0x80) {
      t.bytes_ += static_cast<char>(c);
      columns.push_back(column++);
      ++i;
      continue;
    }
    const char32_t ch = NextChar(utf8, &i);
    // A character above U+FFFF is a surrogate pair, so it takes two UTF-16 units.
    const int units = ch >= 0x10000 ? 2 : 1;
    if (!Encode(ch, &bytes)) {
      // The '?' is one byte standing for one or two units, which a width walk cannot know.
      t.unrepresentable_.push_back({line, column, units});
      bytes.assign(1, '?');
      exact = true;
    } else if (bytes.size() == 2 ? !IsPair(bytes, 0) : kit::IsScriptLeadByte(static_cast<unsigned char>(bytes[0]))) {
      exact = true;
    }
    // Every byte of a character maps to the character's start. For example, a two-byte character
    // at column 3 adds 3 and 3, and column becomes 4.
    for (std::size_t k = 0; k < bytes.size(); ++k) columns.push_back(column);
    column += units;
    t.bytes_ += bytes;
  }
  // Closes the final, unterminated line so its exact table is stored too.
  end_line();
  t.SplitLines();
  return t;
}

Text Text::FromCp932(std::string bytes) {
  Text t;
  t.bytes_ = std::move(bytes);
  t.SplitLines();
  return t;
}

// A final line always follows the last terminator, so "a\n" has two lines (the second empty) and
// an empty text has one.
void Text::SplitLines() {
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes_.size(); ++i) {
    const char c = bytes_[i];
    if (c != '\n' && c != '\r') continue;
    starts_.push_back(start);
    ends_.push_back(i);
    if (c == '\r' && i + 1 < bytes_.size() && bytes_[i + 1] == '\n') ++i;
    start = i + 1;
  }
  starts_.push_back(start);
  ends_.push_back(bytes_.size());
}

std::string_view Text::Line(int line) const {
  if (line < 0 || line >= line_count()) return {};
  const auto l = static_cast<std::size_t>(line);
  return std::string_view(bytes_).substr(starts_[l], ends_[l] - starts_[l]);
}

int Text::Column16(int line, std::size_t byte_column) const {
  const std::string_view s = Line(line);
  byte_column = std::min(byte_column, s.size());
  if (const auto it = exact_.find(line); it != exact_.end()) return it->second[byte_column];
  // A byte inside a character counts as the character's start.
  int column = 0;
  for (std::size_t i = 0; i < byte_column; ++column) {
    const std::size_t n = IsPair(s, i) ? 2 : 1;
    // A byte column in the middle of a pair stops here and counts as the pair's start column.
    if (i + n > byte_column) break;
    i += n;
  }
  return column;
}

std::size_t Text::ByteColumn(int line, int column16) const {
  const std::string_view s = Line(line);
  if (const auto it = exact_.find(line); it != exact_.end()) {
    const std::vector<int>& c = it->second;
    // Finds the first byte whose column is at least column16, so a column inside a surrogate pair
    // lands on the byte after that character.
    return static_cast<std::size_t>(std::lower_bound(c.begin(), c.end(), column16) - c.begin());
  }
  std::size_t i = 0;
  for (int column = 0; i < s.size() && column < column16; ++column) i += IsPair(s, i) ? 2 : 1;
  return std::min(i, s.size());
}

std::size_t Text::Offset(int line, int column16) const {
  // A line outside the text is clamped to the first or last line.
  line = std::clamp(line, 0, line_count() - 1);
  return starts_[static_cast<std::size_t>(line)] + ByteColumn(line, column16);
}

int Text::LineOf(std::size_t offset) const {
  // Returns the last line starting at or before the offset, so a CRLF belongs to the line it ends.
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
  return static_cast<int>(it - starts_.begin()) - 1;
}

// Line and column are in UTF-16 units, and a lone CR, a lone LF or CRLF each end one line, as in
// Text.
std::string ApplyEdit(std::string_view utf8, int start_line, int start_column, int end_line, int end_column,
                      std::string_view replacement) {
  const auto offset = [&](int line, int column) {
    std::size_t i = 0;
    for (int l = 0; l < line && i < utf8.size(); ++i) {
      if (utf8[i] == '\n') ++l;
      else if (utf8[i] == '\r' && !(i + 1 < utf8.size() && utf8[i + 1] == '\n')) ++l;
    }
    // A column past the line stops at its terminator, and a line past the end stops at the end of
    // the text.
    for (int c = 0; c < column && i < utf8.size() && utf8[i] != '\n' && utf8[i] != '\r';) {
      c += NextChar(utf8, &i) >= 0x10000 ? 2 : 1;
    }
    return i;
  };
  const std::size_t from = offset(start_line, start_column);
  // An end before the start becomes an empty range at the start, so the edit only inserts.
  const std::size_t to = std::max(from, offset(end_line, end_column));
  std::string out(utf8.substr(0, from));
  out += replacement;
  out += utf8.substr(to);
  return out;
}

}  // namespace mirel
