// Reserved action and variable names, read once from the program's settings file.
// Declarations of these names are shown in bold.
#pragma once

#include <set>
#include <string>

#include "scanner.h"

namespace sprigwell {

struct TReservedNames {
  std::set<std::string> actions;
  std::set<std::string> vars;

  bool IsBold(DeclKind kind, const std::string& name) const;
};

// Sections "ReservedAction" and "ReservedVar"; every line is one name. A section
// too big for the 10240-byte buffer adds nothing; a missing file gives no names.
TReservedNames LoadReservedNames(const std::string& ini);

// The program's path with its extension replaced by ".ini".
std::string IniPathFor(const std::string& program);

// The folder part of a path, with its last separator ("" when there is none).
std::string FolderOf(const std::string& path);

}  // namespace sprigwell
