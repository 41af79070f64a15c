/*
 * Reads LSP messages from a byte source into one growing buffer, pos_ marking the first unread
 * byte: Next finds the blank line ending the header block, takes its Content-Length, then calls
 * Fill until the whole body is buffered. Fill appends reads of up to 64 KiB and drops consumed
 * bytes; once the source returns 0 it stays ended. Frame writes the matching header for outgoing
 * bodies.
 */
#include "framing.h"

#include <cstring>

namespace mirel {
namespace {

// ASCII-only case folding, enough for header names.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// A trailing CR is stripped because lines are split at LF only.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The Content-Length of a header block; false when there is none or it is no number.
bool ContentLength(std::string_view block, std::size_t* length, bool* too_large) {
  // Every Content-Length line is read, so the last one wins; a bad value on any of them fails the
  // whole block.
  bool found = false;
  while (!block.empty()) {
    const std::size_t end = block.find('\n');
    std::string_view line = block.substr(0, end);
    block = end == std::string_view::npos ? std::string_view() : block.substr(end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || !EqualNoCase(Trim(line.substr(0, colon)), "content-length")) continue;
    const std::string_view value = Trim(line.substr(colon + 1));
    if (value.empty()) return false;
    std::size_t n = 0;
    for (char c : value) {
      if (c < '0' || c > '9') return false;
      // Checked before each multiply, so n never passes ten times kMaxBody plus 9 and cannot
      // overflow; 99999999999999999999 stops here after a few digits.
      if (n > MessageReader::kMaxBody) {
        *too_large = true;
        return false;
      }
      n = n * 10 + static_cast<std::size_t>(c - '0');
    }
    if (n > MessageReader::kMaxBody) {
      *too_large = true;
      return false;
    }
    *length = n;
    found = true;
  }
  return found;
}

}  // namespace

bool MessageReader::Fill() {
  if (ended_) return false;
  // Drop what has been read once it is all read or grows large.
  if (pos_ > 0 && (pos_ == buffer_.size() || pos_ >= (1u << 20))) {
    buffer_.erase(0, pos_);
    pos_ = 0;
  }
  char chunk[65536];
  const std::size_t got = source_(chunk, sizeof chunk);
  if (got == 0) {
    ended_ = true;
    return false;
  }
  buffer_.append(chunk, got);
  return true;
}

MessageReader::Status MessageReader::Next(std::string* body) {
  // The header block ends at the first empty line (CR LF CR LF, or LF LF).
  std::size_t header_end = 0, body_start = 0;
  for (std::size_t scanned = pos_;;) {
    const std::size_t lf = buffer_.find('\n', scanned);
    if (lf != std::string::npos) {
      // A blank line is an LF right after LF or after LF CR; the bounds keep both checks at or
      // after pos_.
      const bool blank = (lf >= pos_ + 1 && buffer_[lf - 1] == '\n') ||
                         (lf >= pos_ + 2 && buffer_[lf - 1] == '\r' && buffer_[lf - 2] == '\n');
      // A leading blank line is no header block: skip it.
      if (lf == pos_ || (lf == pos_ + 1 && buffer_[pos_] == '\r')) {
        pos_ = lf + 1;
        scanned = pos_;
        continue;
      }
      if (blank) {
        header_end = lf + 1;
        body_start = lf + 1;
        break;
      }
      scanned = lf + 1;
      continue;
    }
    // The next search starts at the bytes Fill brings, not at the start again.
    scanned = buffer_.size();
    // No blank line within kMaxHeader unread bytes counts as an endless header.
    if (buffer_.size() - pos_ > kMaxHeader) return Status::kTooLarge;
    const std::size_t kept = pos_;
    if (!Fill()) {
      // At the stream's end, leftover line ends are a clean end; any other byte means a message
      // was cut.
      for (std::size_t i = pos_; i < buffer_.size(); ++i) {
        if (buffer_[i] != '\r' && buffer_[i] != '\n') return Status::kCut;
      }
      return Status::kEnd;
    }
    // Fill may have moved the data to the buffer's start.
    if (pos_ != kept) scanned = scanned - kept + pos_;
  }
  std::size_t length = 0;
  bool too_large = false;
  const bool ok = ContentLength(std::string_view(buffer_).substr(pos_, header_end - pos_), &length, &too_large);
  // pos_ passes the header even when it is bad, so a later call reads on from here.
  pos_ = body_start;
  if (too_large) return Status::kTooLarge;
  if (!ok) return Status::kBadHeader;
  // A stream that ends before the full body arrives gives kCut.
  while (buffer_.size() - pos_ < length) {
    if (!Fill()) return Status::kCut;
  }
  body->assign(buffer_, pos_, length);
  pos_ += length;
  return Status::kMessage;
}

std::string Frame(std::string_view body) {
  // A body of 11 bytes gets "Content-Length: 11" and a blank line; the length counts bytes, not
  // characters.
  std::string out = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  out += body;
  return out;
}

}  // namespace mirel
