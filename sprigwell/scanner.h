// Declaration scanner for script files (.dde, .aya, .綾織): a small tokeniser of
// its own and a parser that picks out top-level actions, functions and variables.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "double_byte.h"

namespace sprigwell {

enum TGetTokenError {
  gteEndOfFile = 0,
  gteUnclosedString = 1,
  gteUnclosedComment = 2,
  gteSyntax = 3,
};

enum class DeclKind { kAction, kFunction, kVar };

struct Declaration {
  DeclKind kind;
  int line;           // the scanner's line count at the first keyword
  int physical_line;  // the line in the file, counting every line feed
  std::string name;
  std::string display;
};

// Bytes of a script in text mode: a CR LF pair reads as one line feed. Reads a
// file in blocks, or a text held in memory.
class TScriptReader {
 public:
  explicit TScriptReader(std::FILE* file);
  explicit TScriptReader(std::string_view text);
  TScriptReader(const TScriptReader&) = delete;
  TScriptReader& operator=(const TScriptReader&) = delete;

  // Next byte, or EOF.
  int Get() {
    int c;
    if (pushed_ != kNone) {
      c = pushed_;
      pushed_ = kNone;
    } else {
      c = Raw();
      if (c == '\r') {
        const int d = Raw();
        if (d == '\n') c = '\n';
        else if (d != EOF) --pos_;
      }
    }
    if (c == '\n') ++physical_lines_;
    return c;
  }
  // Gives back the byte last read (EOF is ignored).
  void Unget(int c) {
    if (c == EOF) return;
    pushed_ = c;
    if (c == '\n') --physical_lines_;
  }
  int physical_line() const { return physical_lines_ + 1; }
  // Byte offset of the next byte Get returns, in a text held in memory. A byte
  // given back is always the one just read: a line feed of a CR LF pair is two.
  std::size_t offset() const {
    if (pushed_ == kNone) return pos_;
    const bool pair = pushed_ == '\n' && pos_ >= 2 && data_[pos_ - 2] == '\r' && data_[pos_ - 1] == '\n';
    return pos_ - (pair ? 2 : 1);
  }
  bool failed() const { return failed_; }

 private:
  static constexpr int kNone = -2;
  int Raw() {
    if (pos_ == end_ && !Refill()) return EOF;
    return static_cast<unsigned char>(data_[pos_++]);
  }
  bool Refill();

  std::FILE* file_ = nullptr;
  std::string buffer_;
  const char* data_ = nullptr;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  int pushed_ = kNone;
  int physical_lines_ = 0;
  bool failed_ = false;
};

// One token; throws TGetTokenError. `line` counts line feeds as the token
// rules say.
std::string GetToken(TScriptReader& in, int& line);

using DeclarationSink = std::function<void(Declaration&&)>;

// Scans an open reader; `path` only fills the message. Declarations go to the
// sink in creation order; returns the message text, empty on success.
std::string ScanScript(TScriptReader& in, std::string_view path, const DeclarationSink& sink);

// Opens and scans a file.
std::string ParseScriptFile(const std::string& path, const DeclarationSink& sink);

// Messages of a scan.
std::string OpenFailedMessage(std::string_view path);
std::string ScanErrorMessage(TGetTokenError error, std::string_view path, int line);

// The script language's double-byte rule; c may be the end mark (-1).
inline bool IsLeadByte(int c) { return c >= 0 && kit::IsScriptLeadByte(static_cast<unsigned char>(c)); }
inline bool IsTrailByte(int c) { return c >= 0 && kit::IsTrailByte(static_cast<unsigned char>(c)); }

}  // namespace sprigwell
