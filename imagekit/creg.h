// Registry strings of the current user's or the machine's hive (Windows only).
#pragma once

#include <string>
#include <string_view>

namespace imagekit {

enum class Hive { kCurrentUser, kLocalMachine };

class cReg {
 public:
  // The value as a plain string; "" when the key or value is missing or the value
  // is not a plain string (REG_SZ) of at most 255 bytes; cut at the first NUL.
  std::string RegGetString(Hive hive, std::string_view key, std::string_view name) const;
  // Creates or opens the key and writes the text as a plain string; false on failure.
  bool RegSetString(Hive hive, std::string_view key, std::string_view name, std::string_view text) const;
};

// The product's install folder: "Root" under HKCU "Software\Quenby\Lumet".
std::string ProductRoot();

}  // namespace imagekit
