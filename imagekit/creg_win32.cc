/*
 * Implements cReg on the ANSI registry API. Each call opens the key in the chosen hive, does one
 * read or write, and closes the key again. ProductRoot reads one fixed value through it.
 */
#include <windows.h>

#include "creg.h"

namespace imagekit {

namespace {
// Any Hive value other than kCurrentUser maps to the machine hive.
HKEY Root(Hive hive) { return hive == Hive::kCurrentUser ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE; }
}  // namespace

std::string cReg::RegGetString(Hive hive, std::string_view key, std::string_view name) const {
  HKEY h;
  if (RegOpenKeyExA(Root(hive), std::string(key).c_str(), 0, KEY_READ | KEY_WRITE, &h) != ERROR_SUCCESS) {
    // A key that may be read but not written is still read.
    if (RegOpenKeyExA(Root(hive), std::string(key).c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return {};
  }
  char buf[256];
  DWORD type = 0;
  // One byte is held back for the terminator, so values over 255 bytes fail with more data and
  // give "".
  DWORD size = sizeof buf - 1;
  LONG rc = RegQueryValueExA(h, std::string(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
  RegCloseKey(h);
  // DWORD, expandable and any other non-REG_SZ types give "" as well.
  if (rc != ERROR_SUCCESS || type != REG_SZ) return {};
  // size counts the bytes read, so the terminator goes right after them, and std::string(buf)
  // stops at any stored NUL.
  buf[size] = '\0';
  return std::string(buf);
}

bool cReg::RegSetString(Hive hive, std::string_view key, std::string_view name, std::string_view text) const {
  HKEY h;
  if (RegCreateKeyExA(Root(hive), std::string(key).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr) !=
      ERROR_SUCCESS)
    return false;
  std::string t(text);
  LONG rc = RegSetValueExA(h, std::string(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(t.c_str()),
                           static_cast<DWORD>(t.size() + 1));
  RegCloseKey(h);
  return rc == ERROR_SUCCESS;
}

std::string ProductRoot() { return cReg().RegGetString(Hive::kCurrentUser, "Software\\Quenby\\Lumet", "Root"); }

}  // namespace imagekit
