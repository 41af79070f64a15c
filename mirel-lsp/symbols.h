// Declarations of a script with their places in protocol units.
#pragma once

#include <string>
#include <vector>

#include "scanner.h"
#include "text.h"

namespace mirel {

struct Symbol {
  sprigwell::DeclKind kind;
  std::string name;     // CP932
  std::string display;  // CP932
  int line;             // 0-based physical line of the first keyword
  int line_length;      // of that line, UTF-16 units
  int name_start;       // the name on that line, UTF-16 units (both 0 when not there)
  int name_end;
};

// The declarations the browser's scanner finds in a text.
std::vector<Symbol> ScanSymbols(const Text& text);

// The token under a byte offset when it names something (null text otherwise),
// read with the scanner's tokeniser from the start of the text.
struct Word {
  std::string text;
  std::size_t start = 0;
  std::size_t end = 0;
};
Word WordAt(const Text& text, std::size_t offset);

// Protocol kind of a declaration: Event, Function, Variable.
int SymbolKind(sprigwell::DeclKind kind);

}  // namespace mirel
