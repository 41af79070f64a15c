/*
 * Checks a stored unit name by splitting it twice, once with the system's lead-byte rule and once
 * with the script language's, and refusing it when the two splits differ. Each component is then
 * tested for dots, control and reserved bytes, a trailing dot or blank, and device names.
 */
#include "unit_names.h"

#include <cstring>

#include "double_byte.h"
#include "path.h"

namespace scribal {
namespace {

// bytes holds the whole component; ends_single tells whether its last byte stands alone.
struct Part {
  std::string bytes;
  std::string singles;  // the bytes that stand alone, not in a double-byte character
  bool ends_single = false;
};

// Components split at "/" always and at "\" outside double-byte characters.
std::vector<Part> Split(std::string_view name, bool (*lead)(unsigned char)) {
  std::vector<Part> parts(1);
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (lead(c) && i + 1 < name.size() && kit::IsTrailByte(static_cast<unsigned char>(name[i + 1]))) {
      parts.back().bytes += name.substr(i, 2);
      parts.back().ends_single = false;
      ++i;
    } else if (c == '/' || c == '\\') {
      parts.emplace_back();
    } else {
      parts.back().bytes += name[i];
      parts.back().singles += name[i];
      parts.back().ends_single = true;
    }
  }
  return parts;
}

bool SameSplit(const std::vector<Part>& a, const std::vector<Part>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].bytes != b[i].bytes) return false;
  }
  return true;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsDevice(std::string_view part) {
  const std::size_t dot = part.find('.');
  std::string base(part.substr(0, dot));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (char& c : base) c = Upper(c);
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (base == device) return true;
  }
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) && base[3] >= '0' &&
         base[3] <= '9';
}

}  // namespace

NameFault SplitStoredName(std::string_view stored, std::vector<std::string>* components) {
  components->clear();
  if (stored.empty()) return NameFault::kEmpty;
  if (stored[0] == '\\' || stored[0] == '/') return NameFault::kAbsolute;
  if (stored.find(':') != std::string_view::npos) return NameFault::kDrive;  // ":" is never a trail byte
  const std::vector<Part> parts = Split(stored, kit::IsSystemLeadByte);
  if (!SameSplit(parts, Split(stored, kit::IsScriptLeadByte))) return NameFault::kAmbiguous;
  for (const Part& part : parts) {
    if (part.bytes.empty()) return NameFault::kEmptyComponent;
    if (part.bytes == "." || part.bytes == "..") return NameFault::kDots;
    // Only standalone bytes are checked, so a trail byte inside a double-byte character passes.
    for (char c : part.singles) {
      if (static_cast<unsigned char>(c) < 0x20 || std::strchr("<>\"|?*", c) != nullptr) return NameFault::kBadCharacter;
    }
    // A component that ends in a double-byte character skips this check, since its last byte
    // belongs to that character.
    if (part.ends_single && (part.bytes.back() == '.' || part.bytes.back() == ' ')) return NameFault::kTrailingDot;
    if (IsDevice(part.bytes)) return NameFault::kDevice;
  }
  // components is filled only after every part passed, so a refused name leaves it empty.
  for (const Part& part : parts) components->push_back(part.bytes);
  return NameFault::kNone;
}

}  // namespace scribal
