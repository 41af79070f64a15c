/*
 * POSIX rules: only "/" separates, a leading "/" is the whole root, and names are compared byte
 * for byte.
 */
#include "path.h"

namespace scribal {

std::string_view Separators() { return "/"; }
char NativeSeparator() { return '/'; }
std::size_t RootLength(std::string_view path) { return !path.empty() && path[0] == '/' ? 1 : 0; }
bool SamePath(std::string_view a, std::string_view b) { return a == b; }

}  // namespace scribal
