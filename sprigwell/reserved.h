// Reserved action and variable names, read once from the program's settings file.
// Declarations of these names are shown in bold.
#pragma once

#include <set>
#include <string>

#include "paths.h"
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

}  // namespace sprigwell
