// Reads a file as text lines: a line ends at CR LF or at a lone CR; a lone LF is
// part of the line; a last line without terminator is still a line.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace lintel {

class LineReader {
 public:
  explicit LineReader(std::FILE* file);
  // Lines of a text held in memory (not copied).
  explicit LineReader(std::string_view text);
  // False at the end of the file or on a read error (see failed()).
  bool Next(std::string& line);
  bool failed() const { return failed_; }

 private:
  bool Fill();

  std::FILE* file_ = nullptr;
  std::vector<char> buf_;
  const char* data_ = nullptr;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
  bool failed_ = false;
};

}  // namespace lintel
