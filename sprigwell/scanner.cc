// The declaration parser over the tokeniser.
#include "scanner.h"

#include <memory>

#include "file_closer.h"
#include "regular_file.h"

namespace sprigwell {
namespace {

// Only these four count. In a group a space is added after one of them; "void" is not among them,
// so "void d" is joined as "voidd".
bool IsTypeKeyword(const std::string& t) { return t == "bool" || t == "int" || t == "double" || t == "string"; }

// Reads tokens and picks out top-level declarations, sending each to the sink and skipping bodies.
// Run leaves only through an exception: gteEndOfFile at the end of the text, or another
// TGetTokenError on bad input.
class Parser {
 public:
  Parser(TScriptReader& in, const DeclarationSink& sink) : in_(in), sink_(sink) {}

  // Each handler returns the token after what it consumed, so that token is checked again here as
  // a possible keyword.
  [[noreturn]] void Run() {
    std::string t = Next();
    for (;;) {
      if (t == "action") {
        t = Action();
      } else if (t == "function") {
        t = Function();
      } else if (t == "void" || t == "int" || t == "double" || t == "bool" || t == "string") {
        t = Typed(t);
      } else {
        t = Next();
      }
    }
  }

  int line() const { return line_; }

 private:
  std::string Next() { return GetToken(in_, line_); }

  // A parenthesised group appended to `acc`; returns the token after it.
  // Nested groups are followed with a depth count, not recursion.
  std::string Group(std::string& acc, bool must_open) {
    // Tokens are appended without separators, so "( int x , string y )" builds "(int x,string y)",
    // with the space coming after each type keyword. The token after the outermost ")" is returned
    // but not appended.
    std::string t = Next();
    acc += t;
    if (must_open) {
      if (t != "(") throw gteSyntax;
      t = Next();
      acc += t;
    }
    // depth starts at 1 for the "(" already read; after an inner ")" the next token is appended
    // and the inner loop resumes, e.g. "(a(b)c)" is rebuilt whole.
    for (int depth = 1;;) {
      while (t != ")") {
        if (IsTypeKeyword(t)) acc += ' ';
        if (t == "(") ++depth;
        t = Next();
        acc += t;
      }
      t = Next();
      if (--depth == 0) return t;
      acc += t;
    }
  }

  // Skips a block whose "{" has been read; returns the token after its "}".
  std::string SkipBlock() {
    // A "(" goes through Group into scratch_, so a "}" inside parentheses, as in "if (x})", does
    // not close the block; only braces outside groups move depth.
    std::string t = Next();
    for (int depth = 1;;) {
      while (t != "}") {
        if (t == "(") {
          scratch_.clear();
          t = Group(scratch_, false);
        } else {
          if (t == "{") ++depth;
          t = Next();
        }
      }
      t = Next();
      if (--depth == 0) return t;
    }
  }

  void Emit(DeclKind kind, int line, int physical, std::string name, std::string display) {
    sink_(Declaration{kind, line, physical, std::move(name), std::move(display)});
  }

  std::string Action() {
    // Both line counts are taken after the keyword, before the name is read.
    const int line = line_;
    const int physical = in_.physical_line();
    std::string name = Next();
    std::string t = Next();
    if (t != "@") throw gteSyntax;
    std::string head = "@";
    t = Group(head, true);
    // After "=", every token up to "{" is joined without spaces, as in "a@(x)=b&&c".
    if (t == "=") {
      head += '=';
      for (t = Next(); t != "{"; t = Next()) head += t;
    }
    if (t != "{") throw gteSyntax;
    std::string display = name + head;
    Emit(DeclKind::kAction, line, physical, std::move(name), std::move(display));
    return SkipBlock();
  }

  std::string Function() {
    const int line = line_;
    const int physical = in_.physical_line();
    std::string name = Next();
    std::string params;
    std::string t = Group(params, true);
    if (t == "{") {
      std::string display = "function " + name + params;
      Emit(DeclKind::kFunction, line, physical, std::move(name), std::move(display));
      return SkipBlock();
    }
    // A prototype ending in ";" emits nothing.
    if (t == ";") return Next();
    throw gteSyntax;
  }

  std::string Typed(const std::string& type) {
    const int line = line_;
    const int physical = in_.physical_line();
    std::string name = Next();
    std::string t;
    // If the text ends right after the name, the variable is still emitted before the end-of-file
    // is rethrown; any other error passes on with no declaration.
    try {
      t = Next();
    } catch (TGetTokenError error) {
      // A declaration at the very end of the file still counts.
      if (error == gteEndOfFile) Emit(DeclKind::kVar, line, physical, name, type + " " + name);
      throw;
    }
    if (t == "(") {
      std::string params = "(";
      t = Group(params, false);
      // A typed function needs a body, so "int f(int a);" is a syntax error.
      if (t != "{") throw gteSyntax;
      std::string display = type + " " + name + params;
      Emit(DeclKind::kFunction, line, physical, std::move(name), std::move(display));
      return SkipBlock();
    }
    std::string display = type + " " + name;
    Emit(DeclKind::kVar, line, physical, std::move(name), std::move(display));
    // The token after the name goes back to Run, so in "int a, b;" only a is a declaration.
    return t;
  }

  // The reader and sink are held by reference and must outlive the parser.
  TScriptReader& in_;
  const DeclarationSink& sink_;
  int line_ = 1;
  std::string scratch_;
};

using kit::FileCloser;

}  // namespace

std::string OpenFailedMessage(std::string_view path) {
  // "%sが開けませんでした"
  return std::string(path) + "\x82\xAA\x8A" "J\x82\xAF\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD";
}

// gteEndOfFile gives an empty string, which ScanScript returns as success.
std::string ScanErrorMessage(TGetTokenError error, std::string_view path, int line) {
  std::string text = std::string(path) + "\x82\xCC " + std::to_string(line) + "\x8Ds\x96\xDA";
  switch (error) {
    case gteUnclosedString:  // "%sの %d行目で文字列が閉じられていないようです"
      return text + "\x82\xC5\x95\xB6\x8E\x9A\x97\xF1\x82\xAA\x95\xC2\x82\xB6\x82\xE7\x82\xEA\x82\xC4\x82\xA2"
                    "\x82\xC8\x82\xA2\x82\xE6\x82\xA4\x82\xC5\x82\xB7";
    case gteUnclosedComment:  // "%sの %d行目でコメントが閉じられていないようです"
      return text + "\x82\xC5\x83R\x83\x81\x83\x93\x83g\x82\xAA\x95\xC2\x82\xB6\x82\xE7\x82\xEA\x82\xC4\x82\xA2"
                    "\x82\xC8\x82\xA2\x82\xE6\x82\xA4\x82\xC5\x82\xB7";
    case gteSyntax:  // "%sの %d行目がおかしいようです"
      return text + "\x82\xAA\x82\xA8\x82\xA9\x82\xB5\x82\xA2\x82\xE6\x82\xA4\x82\xC5\x82\xB7";
    case gteEndOfFile:
      break;
  }
  return std::string();
}

std::string ScanScript(TScriptReader& in, std::string_view path, const DeclarationSink& sink) {
  Parser parser(in, sink);
  try {
    parser.Run();
  } catch (TGetTokenError error) {
    // A read failure reported by the reader wins over the token error and gives the open-failure
    // text.
    if (in.failed()) return OpenFailedMessage(path);
    // line() is the tokeniser's count where the error was thrown; declarations already sent to the
    // sink stay sent.
    return ScanErrorMessage(error, path, parser.line());
  }
}

std::string ParseScriptFile(const std::string& path, const DeclarationSink& sink) {
  // A folder, device or pipe is no script: never read or waited on.
  if (!kit::IsRegularFile(path)) return OpenFailedMessage(path);
  // Opened in binary, since TScriptReader itself reads CR LF as one line feed; FileCloser closes
  // the file on return.
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return OpenFailedMessage(path);
  TScriptReader in(file.get());
  return ScanScript(in, path, sink);
}

}  // namespace sprigwell
