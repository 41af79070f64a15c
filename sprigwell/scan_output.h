// Text forms of scanned declarations for the console companion: one line per
// declaration, or a tags file for editors.
#pragma once

#include <string>
#include <vector>

#include "scanner.h"

namespace sprigwell {

const char* KindName(DeclKind kind);

// "<kind>\t<line>\t<bold>\t<name>\t<display>\n". Tabs, line feeds and carriage
// returns inside the name or display text are written as spaces.
std::string DeclarationLine(const Declaration& decl, bool bold);

struct TagEntry {
  std::string name;
  std::string file;
  int line;
  DeclKind kind;
};

// A sorted tags file in the extended ctags format, header lines first.
std::string TagsFile(std::vector<TagEntry> entries);

// Whether a path can stand in a tags file (no tab, line feed or CR).
bool FitsTagsFile(const std::string& path);

}  // namespace sprigwell
