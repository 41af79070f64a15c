/*
 * Scans one .dde source in a single pass. Ordinary bytes are copied to the output text. Comment
 * bodies are dropped except for their line feeds. #include, #import and #define lines are
 * rewritten with fixed spacing. String literals are copied with their escapes, and the first fault
 * raises a TVask error. Scanner holds the position p_ and line counter line_ shared by every step;
 * Run dispatches on the byte at p_, and each helper advances p_ past what it consumed. When a
 * spill is given, Due hands the output on and clears it once it reaches kTextPiece, so the caller
 * gets the pieces followed by the rest.
 */
#include "lexer.h"

#include <algorithm>

#include "errors.h"
#include "double_byte.h"
#include "path.h"

namespace scribal {
namespace {

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }

// Outside literals and comments, a byte with this value ends the text: Run stops there and ignores
// everything after it.
constexpr unsigned char kEndMark = 0x1A;

class Scanner {
 public:
  Scanner(const std::string& name, std::string_view text, const ScanOptions& options, std::string* out,
          const IncludeSink& on_include, const TextSpill& spill)
      : name_(name), s_(text), options_(options), out_(out), on_include_(on_include), spill_(spill) {}

  void Run() {
    while (p_ < s_.size()) {
      // Checked before every token. Put, Pass and String check again inside long runs, so a
      // spilled piece stays close to kTextPiece.
      Due();
      const unsigned char c = At(p_);
      if (c == '#') {
        Directive();
      } else if (c == '/' && p_ + 1 < s_.size() && s_[p_ + 1] == '/') {
        while (p_ < s_.size() && s_[p_] != '\n') ++p_;
      } else if (c == '/' && p_ + 1 < s_.size() && s_[p_ + 1] == '*') {
        BlockComment();
      } else if (c == '"') {
        String();
      } else if (c == '\\') {
        // A backslash is allowed only inside a string literal.
        throw TVask::TErrorUnknownWord(name_, line_, "\\");
      } else if (IsLetter(c) || c == '_' || kit::IsScriptLeadByte(c)) {
        // Without multibyte identifiers a lead byte cannot start a name; the error shows the lead
        // byte together with the byte after it.
        if (kit::IsScriptLeadByte(c) && !options_.multibyte_identifiers) throw TVask::TErrorUnknownWord(name_, line_, Pair(p_));
        const std::size_t start = p_;
        ReadIdentifier();
        Put(s_.substr(start, p_ - start));
      } else if (c == kEndMark) {
        break;
      } else {
        *out_ += static_cast<char>(c);
        // Line feeds are counted here and in comments, literals and Pass, so every error carries
        // the source line.
        if (c == '\n') ++line_;
        ++p_;
      }
    }
  }

 private:
  // Hands the text made so far on once it is long enough.
  void Due() {
    if (spill_ && out_->size() >= kTextPiece) {
      spill_(*out_);
      out_->clear();
    }
  }

  // Appends a run of source bytes, a piece at a time.
  void Put(std::string_view bytes) {
    while (!bytes.empty()) {
      // Appending at most kTextPiece bytes at a time lets Due spill between appends, so a long
      // name or define body never has to sit whole in the buffer.
      const std::size_t n = std::min(bytes.size(), kTextPiece);
      out_->append(bytes.substr(0, n));
      bytes.remove_prefix(n);
      Due();
    }
  }

  unsigned char At(std::size_t i) const { return static_cast<unsigned char>(s_[i]); }
  std::string Pair(std::size_t i) const { return std::string(s_.substr(i, 2)); }

  // Takes identifier bytes from p_ on.
  void ReadIdentifier() {
    while (p_ < s_.size()) {
      const unsigned char c = At(p_);
      if (IsLetter(c) || IsDigit(c) || c == '_') {
        ++p_;
      } else if (kit::IsScriptLeadByte(c) && options_.multibyte_identifiers) {
        // In a multibyte name a lead byte must be followed by a trail byte, and the two are taken
        // together; a bad pair raises an error that shows both bytes.
        if (p_ + 1 >= s_.size() || !kit::IsTrailByte(At(p_ + 1))) throw TVask::TErrorUnknownWord(name_, line_, Pair(p_));
        p_ += 2;
      } else {
        break;
      }
    }
  }

  void SkipBlanks() {
    while (p_ < s_.size() && IsBlank(At(p_))) ++p_;
  }

  void BlockComment() {
    const int start_line = line_;
    std::size_t q = p_ + 1;  // the closing pair may use the opening star
    for (;;) {
      if (q + 1 >= s_.size()) {
        for (; q < s_.size(); ++q) Pass(s_[q]);
        throw TVask::TErrorUnterminateComment(name_, line_, start_line);
      }
      if (s_[q] == '*' && s_[q + 1] == '/') break;
      Pass(s_[q]);
      ++q;
    }
    // Skips past the star and slash; only the comment's line feeds reached the output.
    p_ = q + 2;
  }

  // A byte inside a comment: line feeds stay, the rest goes.
  void Pass(char c) {
    if (c == '\n') {
      *out_ += '\n';
      ++line_;
      Due();
    }
  }

  void Directive() {
    std::size_t q = p_ + 1;
    while (q < s_.size() && IsLetter(At(q))) ++q;
    const std::string word(s_.substr(p_ + 1, q - p_ - 1));
    p_ = q;
    // The spacing is fixed: exactly one blank after the word whatever stood there, then the quoted
    // path unchanged. Whatever follows the closing quote is left for Run to copy.
    if (word == "include" || word == "import") {
      *out_ += '#';
      *out_ += word;
      SkipBlanks();
      *out_ += ' ';
      if (p_ >= s_.size() || s_[p_] != '"') throw TVask::TErrorMissingDoubleQuote(name_, line_);
      std::size_t e = p_ + 1;
      while (e < s_.size() && s_[e] != '"' && s_[e] != '\n') ++e;
      if (e >= s_.size() || s_[e] != '"') throw TVask::TErrorMissingDoubleQuote(name_, line_);
      const std::string_view path = s_.substr(p_ + 1, e - p_ - 1);
      *out_ += '"';
      Put(path);
      *out_ += '"';
      p_ = e + 1;
      // The include is reported after its text is written, with the line of the directive.
      on_include_(path, line_);
    } else if (word == "define") {
      SkipBlanks();
      if (p_ >= s_.size()) throw TVask::TErrorNeedIdentify(name_, line_);
      const unsigned char c = At(p_);
      // The name must begin like an identifier; a digit or anything else there raises
      // TErrorNeedIdentify.
      if (!(IsLetter(c) || c == '_' || (kit::IsScriptLeadByte(c) && options_.multibyte_identifiers))) {
        throw TVask::TErrorNeedIdentify(name_, line_);
      }
      const std::size_t name_start = p_;
      ReadIdentifier();
      const std::string_view ident = s_.substr(name_start, p_ - name_start);
      SkipBlanks();
      std::size_t e = p_;
      while (e < s_.size() && s_[e] != '\r') ++e;
      *out_ += "#define ";
      Put(ident);
      *out_ += ' ';
      Put(s_.substr(p_, e - p_));
      p_ = e;
    } else {
      throw TVask::TErrorUnknownPreProcess(name_, line_, word);
    }
  }

  // Continuation of a literal over a line feed at p_: "+LF" and the next line's
  // text from its first non-blank byte.
  void Continue() {
    // Counts the joined line feed and emits closing quote, plus and line feed, so the output keeps
    // the source's line count.
    ++line_;
    *out_ += "\"+\n";
    ++p_;
    SkipBlanks();
    *out_ += '"';
  }

  // A literal goes to the text as it is read: on an error the text is dropped.
  void String() {
    ++p_;
    *out_ += '"';
    for (;;) {
      Due();
      if (p_ >= s_.size()) throw TVask::TErrorUnterminateString(name_, line_);
      const unsigned char c = At(p_);
      if (c == '"') break;
      // Default mode: a literal must end on its own line. An escape copies the next byte as it is.
      // A lead byte takes the next byte with it unless that is a quote or line feed, so a trail
      // byte equal to backslash never starts an escape.
      if (!options_.permit_cr_in_string) {
        if (c == '\n') throw TVask::TErrorUnterminateString(name_, line_);
        *out_ += static_cast<char>(c);
        ++p_;
        if (c == '\\') {
          if (p_ >= s_.size() || s_[p_] == '\n') throw TVask::TErrorUnterminateString(name_, line_);
          *out_ += s_[p_++];
        } else if (kit::IsScriptLeadByte(c) && p_ < s_.size() && s_[p_] != '"' && s_[p_] != '\n') {
          *out_ += s_[p_++];
        }
        continue;
      }
      // Continuation mode: a raw line feed closes the literal and reopens it on the next line.
      if (c == '\n') {
        Continue();
        continue;
      }
      *out_ += static_cast<char>(c);
      ++p_;
      if (c == '\\') {
        if (p_ >= s_.size()) throw TVask::TErrorUnterminateString(name_, line_);
        // A backslash at the end of a line is doubled, so it stays a literal backslash in front of
        // the inserted closing quote.
        if (s_[p_] == '\n') {
          *out_ += '\\';
          Continue();
          continue;
        }
        const unsigned char d = At(p_);
        *out_ += static_cast<char>(d);
        ++p_;
        // In this mode a lead byte takes even a line feed as its trail byte; only a quote stops
        // it.
        if (kit::IsScriptLeadByte(d) && p_ < s_.size() && s_[p_] != '"') *out_ += s_[p_++];
      } else if (kit::IsScriptLeadByte(c) && p_ < s_.size() && s_[p_] != '"') {
        *out_ += s_[p_++];
      }
    }
    ++p_;
    *out_ += '"';
  }

  // The name, options and callbacks are references to the caller's objects, so a Scanner must not
  // outlive its ScanSource call.
  const std::string& name_;
  std::string_view s_;
  const ScanOptions& options_;
  std::string* out_;
  const IncludeSink& on_include_;
  const TextSpill& spill_;
  std::size_t p_ = 0;
  int line_ = 1;
};

}  // namespace

void ScanSource(const std::string& name, std::string_view text, const ScanOptions& options, std::string* out,
                const IncludeSink& on_include, const TextSpill& spill) {
  Scanner(name, text, options, out, on_include, spill).Run();
}

}  // namespace scribal
