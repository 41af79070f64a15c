/*
 * Reads two sets of reserved names from an INI profile and says whether a declaration's name is
 * reserved for its kind. LoadReservedNames fills actions, then vars, each from its own section.
 */
#include "reserved.h"

#include "platform.h"

namespace sprigwell {
namespace {

constexpr std::size_t kSectionBuffer = 10240;

void ReadSection(const std::string& ini, const char* section, std::set<std::string>& names) {
  const std::string block = ReadProfileSection(ini, section, kSectionBuffer);
  // A block of kSectionBuffer - 2 bytes or more is taken as cut short and adds no names, so with
  // 10240 a 10238-byte block is dropped whole.
  if (block.size() >= kSectionBuffer - 2) return;  // did not fit
  std::size_t pos = 0;
  while (pos < block.size()) {
    std::size_t end = block.find('\0', pos);
    if (end == std::string::npos) end = block.size();
    // Entries are NUL-separated; two NULs in a row give an empty entry, which is skipped.
    if (end > pos) names.insert(block.substr(pos, end - pos));
    pos = end + 1;
  }
}

}  // namespace

bool TReservedNames::IsBold(DeclKind kind, const std::string& name) const {
  switch (kind) {
    case DeclKind::kAction: return actions.count(name) != 0;
    case DeclKind::kVar: return vars.count(name) != 0;
    case DeclKind::kFunction: break;
  }
  return false;
}

TReservedNames LoadReservedNames(const std::string& ini) {
  TReservedNames names;
  ReadSection(ini, "ReservedAction", names.actions);
  ReadSection(ini, "ReservedVar", names.vars);
  return names;
}

}  // namespace sprigwell
