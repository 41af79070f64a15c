// A script's text as the engines see it (CP932 bytes) and as the protocol sees
// it (lines of UTF-16 units), with the mapping between the two.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mirel {

// A character of a protocol text that CP932 cannot hold; '?' stands for it.
struct Unrepresentable {
  int line;
  int column;  // UTF-16 units
  int length;  // 1, or 2 for a surrogate pair
};

class Text {
 public:
  // Text received from the client (UTF-8).
  static Text FromUtf8(std::string_view utf8);
  // Bytes of a file (CP932).
  static Text FromCp932(std::string bytes);

  const std::string& bytes() const { return bytes_; }
  const std::vector<Unrepresentable>& unrepresentable() const { return unrepresentable_; }

  // Lines end at LF, CR LF or a lone CR; the last line may be empty.
  int line_count() const { return static_cast<int>(starts_.size()); }
  std::string_view Line(int line) const;
  // UTF-16 column of a byte column of a line, and back (clamped to the line).
  int Column16(int line, std::size_t byte_column) const;
  std::size_t ByteColumn(int line, int column16) const;
  int Length16(int line) const { return Column16(line, Line(line).size()); }
  // Byte offset in the whole text of a protocol position; the line is clamped.
  std::size_t Offset(int line, int column16) const;
  // Line of a byte offset.
  int LineOf(std::size_t offset) const;

 private:
  void SplitLines();

  std::string bytes_;
  std::vector<std::size_t> starts_;
  std::vector<std::size_t> ends_;  // without the terminator
  // Lines whose bytes do not follow the double-byte rule one character to one
  // unit: UTF-16 column at each byte column (size = line bytes + 1).
  std::map<int, std::vector<int>> exact_;
  std::vector<Unrepresentable> unrepresentable_;
};

// UTF-8 of one character.
std::string Utf8Of(char32_t c);
// UTF-8 of a CP932 text.
std::string ToUtf8(std::string_view cp932);
// CP932 of a UTF-8 text; characters that it cannot hold become '?'.
std::string ToCp932(std::string_view utf8);

// Applies one protocol edit (a range in UTF-16 units) to a UTF-8 text.
std::string ApplyEdit(std::string_view utf8, int start_line, int start_column, int end_line, int end_column,
                      std::string_view replacement);

}  // namespace mirel
