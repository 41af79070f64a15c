/*
 * Builds protocol symbols and finds the token under an offset by running the scanner's tokeniser
 * over a Text's CP932 bytes, then converting byte columns into UTF-16 columns.
 */
#include "symbols.h"

namespace mirel {

std::vector<Symbol> ScanSymbols(const Text& text) {
  std::vector<Symbol> out;
  sprigwell::TScriptReader in(text.bytes());
  sprigwell::ScanScript(in, "", [&](sprigwell::Declaration&& d) {
    Symbol s{d.kind, std::move(d.name), std::move(d.display), d.physical_line - 1, 0, 0, 0};
    s.line_length = text.Length16(s.line);
    // The name is the first token of its text on the keyword's line after the first.
    const std::string_view line = text.Line(s.line);
    sprigwell::TScriptReader words(line);
    int count = 1;
    try {
      for (bool first = true;; first = false) {
        const std::string token = sprigwell::GetToken(words, count);
        // The first token is skipped even when it equals the name.
        if (first || token != s.name) continue;
        s.name_start = text.Column16(s.line, words.offset() - token.size());
        s.name_end = text.Column16(s.line, words.offset());
        break;
      }
    } catch (sprigwell::TGetTokenError) {
    }
    out.push_back(std::move(s));
  });
  return out;
}

Word WordAt(const Text& text, std::size_t offset) {
  sprigwell::TScriptReader in(text.bytes());
  int line = 1;
  try {
    for (;;) {
      std::string token = sprigwell::GetToken(in, line);
      const std::size_t end = in.offset();
      // Tokens that end before the offset are skipped. The first token ending at or after the
      // offset is returned only if it starts at or before it, so an offset in whitespace gives an
      // empty Word.
      if (end < offset) continue;
      const std::size_t start = end >= token.size() ? end - token.size() : 0;
      if (start > offset) return {};
      return {std::move(token), start, end};
    }
  } catch (sprigwell::TGetTokenError) {
  }
  return {};
}

int SymbolKind(sprigwell::DeclKind kind) {
  switch (kind) {
    case sprigwell::DeclKind::kAction:
      return 24;  // Event
    case sprigwell::DeclKind::kFunction:
      return 12;  // Function
    case sprigwell::DeclKind::kVar:
      break;
  }
  return 13;  // Variable
}

}  // namespace mirel
