/*
 * Round-trips a string through cReg under a scratch key of the current user's hive. Values of
 * another type, or values too long, must read as empty.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "creg.h"

namespace imagekit {
namespace {

const char kKey[] = "Software\\Quenby\\KitTest";

TEST(Registry, StringsRoundTrip) {
  // The scratch key is removed first, so a leftover from an earlier run cannot satisfy the first
  // read.
  RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
  cReg reg;
  EXPECT_EQ(reg.RegGetString(Hive::kCurrentUser, kKey, "Root"), "");
  // "\x83\x8B\x83\x81\x83b\x83g" is Japanese text (ルメット) in CP932.
  ASSERT_TRUE(reg.RegSetString(Hive::kCurrentUser, kKey, "Root", "C:\\\x83\x8B\x83\x81\x83" "b\x83g"));
  EXPECT_EQ(reg.RegGetString(Hive::kCurrentUser, kKey, "Root"), "C:\\\x83\x8B\x83\x81\x83" "b\x83g");
  EXPECT_EQ(reg.RegGetString(Hive::kCurrentUser, kKey, "Other"), "");

  HKEY h;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_WRITE, &h), ERROR_SUCCESS);
  DWORD number = 5;
  RegSetValueExA(h, "Number", 0, REG_DWORD, reinterpret_cast<BYTE*>(&number), sizeof number);
  RegSetValueExA(h, "Expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>("%TEMP%"), 7);
  std::string long_text(300, 'a');
  // 301 bytes with the terminator exceed the 255 bytes that RegGetString accepts.
  RegSetValueExA(h, "Long", 0, REG_SZ, reinterpret_cast<const BYTE*>(long_text.c_str()), 301);
  RegCloseKey(h);
  EXPECT_EQ(reg.RegGetString(Hive::kCurrentUser, kKey, "Number"), "");
  EXPECT_EQ(reg.RegGetString(Hive::kCurrentUser, kKey, "Expand"), "");
  EXPECT_EQ(reg.RegGetString(Hive::kCurrentUser, kKey, "Long"), "");
  // Removed again so that the hive is left as it was.
  RegDeleteTreeA(HKEY_CURRENT_USER, kKey);
}

}  // namespace
}  // namespace imagekit
