/*
 * Windows rules: both "\" and "/" separate, and roots cover UNC, drive and leading-separator
 * forms. SamePath ignores ASCII case and the kind of separator but compares two-byte characters
 * exactly.
 */
#include "path.h"

#include "ascii.h"
#include "double_byte.h"

namespace scribal {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string_view Separators() { return "\\/"; }
char NativeSeparator() { return '\\'; }

// A UNC root ends just after the separator that follows the share, as in "\\server\share\". When
// that separator is missing, the whole path is the root.
std::size_t RootLength(std::string_view path) {
  if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    // UNC: server and share
    std::size_t seps = 0;
    for (std::size_t i = 2; i < path.size(); ++i) {
      if (kit::SystemCharLength(path, i) == 2) { ++i; continue; }
      if (IsSeparator(path[i]) && ++seps == 2) return i + 1;
    }
    return path.size();
  }
  if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':') {
    // "C:" without a separator is a drive-relative root of 2 bytes, and "C:\" is a root of 3.
    return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
  }
  return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

bool SamePath(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (kit::SystemCharLength(a, i) == 2) {
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (IsSeparator(a[i]) ? !IsSeparator(b[i]) : kit::AsciiLower(a[i]) != kit::AsciiLower(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace scribal
