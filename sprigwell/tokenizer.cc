// The scanner's tokeniser and its text-mode reader.
#include "scanner.h"

namespace sprigwell {
namespace {

// Bytes read from a file per Refill.
constexpr std::size_t kBlock = 64 * 1024;

bool IsAsciiLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(int c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// A lead byte of a double-byte character counts as part of an identifier.
bool IsIdentifierByte(int c) { return IsAsciiLetter(c) || IsDigit(c) || c == '_' || IsLeadByte(c); }

void SkipBlockComment(TScriptReader& in, int& line) {
  int c = in.Get();
  for (;;) {
    if (c == EOF) throw gteUnclosedComment;
    if (c == '\n') ++line;
    if (c == '*') {
      c = in.Get();
      if (c == '/') return;
      continue;  // the byte after "*" may start the end itself
    }
    c = in.Get();
  }
}

// Called after the opening quote; the text comes back with both quotes. A backslash is dropped and
// the byte after it is kept, so a\"b becomes "a"b". A lead byte takes the next byte with it, which
// keeps a trail byte from being read as an escape; the pair is kept only when that byte qualifies
// as a trail byte.
std::string ReadString(TScriptReader& in) {
  std::string text = "\"";
  for (;;) {
    int c = in.Get();
    if (c == EOF || c == '\n') throw gteUnclosedString;
    if (c == '"') break;
    if (IsLeadByte(c)) {
      const int trail = in.Get();
      if (IsTrailByte(trail)) {
        text += static_cast<char>(c);
        text += static_cast<char>(trail);
      }
      continue;
    }
    if (c == '\\') {
      c = in.Get();
      if (c == EOF) throw gteUnclosedString;
    }
    text += static_cast<char>(c);
  }
  text += '"';
  return text;
}

// c is the first byte, already read. The first byte that cannot continue an identifier is pushed
// back for the next token.
std::string ReadIdentifier(TScriptReader& in, int c) {
  std::string text;
  for (;;) {
    if (IsLeadByte(c)) {
      const int trail = in.Get();
      if (IsTrailByte(trail)) {
        text += static_cast<char>(c);
        text += static_cast<char>(trail);
      }
    } else {
      text += static_cast<char>(c);
    }
    c = in.Get();
    if (!IsIdentifierByte(c)) {
      in.Unget(c);
      return text;
    }
  }
}

}  // namespace


TScriptReader::TScriptReader(std::FILE* file) : file_(file), buffer_(kBlock, '\0'), data_(buffer_.data()) {}

// Reads straight from the text; with no file, Refill reports the end once the text is used up.
TScriptReader::TScriptReader(std::string_view text) : data_(text.data()), end_(text.size()) {}

// On a zero-byte read, file_ is set to null so later calls return false without reading; ferror
// sets failed_, which also stops them. The file is not closed here.
bool TScriptReader::Refill() {
  if (file_ == nullptr || failed_) return false;
  const std::size_t got = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  if (got == 0) {
    if (std::ferror(file_)) failed_ = true;
    file_ = nullptr;
    return false;
  }
  pos_ = 0;
  end_ = got;
  return true;
}

// Spaces, tabs, newlines and comments are skipped, and end of input throws gteEndOfFile. A number
// is a digit followed by hex digits, so "0x1F" gives "0" and then the identifier "x1F".
std::string GetToken(TScriptReader& in, int& line) {
  for (;;) {
    int c = in.Get();
    if (c == ' ' || c == '\t') continue;
    if (c == '\n') {
      ++line;
      continue;
    }
    if (c == EOF) throw gteEndOfFile;
    if (IsAsciiLetter(c) || c == '_' || IsLeadByte(c)) return ReadIdentifier(in, c);
    if (IsDigit(c)) {
      std::string text(1, static_cast<char>(c));
      for (c = in.Get(); IsHexDigit(c); c = in.Get()) text += static_cast<char>(c);
      in.Unget(c);
      return text;
    }
    switch (c) {
      // These take an optional "=" ("<=", "!="), except that "/" may instead start a line or block
      // comment, after which scanning goes on.
      case '!': case '%': case '*': case '+': case '-': case '/': case '<': case '>': {
        const int next = in.Get();
        if (c == '/' && next == '/') {
          int d;
          do d = in.Get(); while (d != '\n' && d != EOF);
          if (d == '\n') ++line;
          continue;
        }
        if (c == '/' && next == '*') {
          SkipBlockComment(in, line);
          continue;
        }
        std::string text(1, static_cast<char>(c));
        if (next == '=') text += '=';
        else in.Unget(next);
        return text;
      }
      // Only a doubled byte joins, as in "&&" or "=="; "&=" gives "&" and then "=".
      case '&': case '=': case '|': {
        const int next = in.Get();
        std::string text(1, static_cast<char>(c));
        if (next == c) text += static_cast<char>(c);
        else in.Unget(next);
        return text;
      }
      case '"':
        return ReadString(in);
      // A directive runs to the end of the line; the newline is consumed and counted but not
      // returned.
      case '#': {
        std::string text = "#";
        for (c = in.Get(); c != '\n' && c != EOF; c = in.Get()) text += static_cast<char>(c);
        if (c == '\n') ++line;
        return text;
      }
      // Any other byte, including a carriage return, is a token of its own.
      default:
        return std::string(1, static_cast<char>(c));
    }
  }
}

}  // namespace sprigwell
