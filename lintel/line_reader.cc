/*
 * Splits text into lines at each CR and drops an LF right after it. It reads a file through a 64
 * KiB buffer or walks a caller's text in place, and Fill refills the buffer and marks the end or a
 * read error.
 */
#include "line_reader.h"

#include <cstring>

namespace lintel {

LineReader::LineReader(std::FILE* file) : file_(file), buf_(1 << 16), data_(buf_.data()) {}

LineReader::LineReader(std::string_view text) : data_(text.data()), end_(text.size()) {}

bool LineReader::Fill() {
  if (eof_ || failed_) return false;
  if (file_ == nullptr) {
    eof_ = true;
    return false;
  }
  pos_ = 0;
  end_ = std::fread(buf_.data(), 1, buf_.size(), file_);
  if (end_ == 0) {
    if (std::ferror(file_)) failed_ = true;
    eof_ = true;
    return false;
  }
  return true;
}

bool LineReader::Next(std::string& line) {
  line.clear();
  bool any = false;
  for (;;) {
    if (pos_ == end_ && !Fill()) return any && !failed_;
    any = true;
    const char* start = data_ + pos_;
    const auto* cr = static_cast<const char*>(std::memchr(start, '\r', end_ - pos_));
    if (cr == nullptr) {
      line.append(start, end_ - pos_);
      pos_ = end_;
      continue;
    }
    line.append(start, static_cast<std::size_t>(cr - start));
    pos_ += static_cast<std::size_t>(cr - start) + 1;
    // A CR at the end of the buffer triggers a refill, so a CR LF pair split across two reads
    // still counts as one terminator.
    if (pos_ == end_) Fill();
    if (pos_ < end_ && data_[pos_] == '\n') ++pos_;
    return !failed_;
  }
}

}  // namespace lintel
