// The numbered message catalog: texts stored in the program file, overridable by
// a text file beside the program ("<program>.rc", one "0011\t6\tN\ttext" line a text).
#pragma once

#include <istream>
#include <string>
#include <string_view>

namespace scribal {

// The text of a message number (override file, then the program's own catalog).
std::string LoadMessage(int number);

// -SD: prints the program's catalog in the override file's form; false on failure.
bool DumpCatalog();
// -SW: replaces the program's catalog by the texts read from standard input.
bool WriteCatalog();
bool WriteCatalog(std::istream& in);

// One override or dump line: the number and the text (escapes turned into line
// feeds) when the line has the form "0011\t6\tN\ttext"; false otherwise.
bool ParseCatalogLine(std::string_view line, long* number, std::string* text);
// Override file of a program path: its extension replaced by ".rc".
std::string OverridePath(const std::string& program);

}  // namespace scribal
