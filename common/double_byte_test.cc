/*
 * Table tests of the code page 932 byte classes and character lengths. Each byte in the first
 * table is checked against both lead-byte rules and the trail-byte rule, with the bytes picked at
 * the edges of each range. Each text and position in the second table is checked against both
 * character-length rules.
 */
#include "double_byte.h"

#include <gtest/gtest.h>

#include <string>

namespace kit {
namespace {

TEST(DoubleByte, TheTwoRulesAndTheTrailBytes) {
  struct Case {
    int byte;
    bool script_lead, system_lead, trail;
  };
  // The rows sit at each range edge. For example, 0xF0 and 0xF9 are lead bytes only under the
  // system rule, while 0xFA to 0xFC are lead bytes under both rules.
  const Case cases[] = {
      {0x00, false, false, false}, {0x2F, false, false, false},  // "/" is never a trail byte
      {0x3F, false, false, false}, {0x40, false, false, true},   {0x5C, false, false, true},
      {0x7E, false, false, true},  {0x7F, false, false, false},  {0x80, false, false, true},
      {0x81, true, true, true},    {0x9F, true, true, true},     {0xA0, false, false, true},
      {0xDF, false, false, true},  {0xE0, true, true, true},     {0xEF, true, true, true},
      {0xF0, false, true, true},   {0xF9, false, true, true},    {0xFA, true, true, true},
      {0xFC, true, true, true},    {0xFD, false, false, false},  {0xFF, false, false, false},
  };
  for (const Case& c : cases) {
    const auto b = static_cast<unsigned char>(c.byte);
    EXPECT_EQ(IsScriptLeadByte(b), c.script_lead) << c.byte;
    EXPECT_EQ(IsSystemLeadByte(b), c.system_lead) << c.byte;
    EXPECT_EQ(IsTrailByte(b), c.trail) << c.byte;
  }
}

TEST(DoubleByte, CharacterLength) {
  struct Case {
    std::string text;
    std::size_t pos, script, system;
  };
  // The \xF0\x40 row shows where the rules differ: the system rule counts a two-byte character,
  // while the script rule counts one byte.
  const Case cases[] = {
      {"ab", 0, 1, 1},
      {"\x95\x5C", 0, 2, 2},       // trail byte 0x5C
      {"\x95\x5C", 1, 1, 1},
      {"\x95", 0, 1, 1},           // a lead byte at the end stands alone
      {"\x83/", 0, 1, 1},          // "/" is no trail byte
      {"\x83\x65", 0, 2, 2},
      {"\xF0\x40", 0, 1, 2},       // lead byte of the system code page only
      {"\xFA\x40", 0, 2, 2},
      {"\xA0\x40", 0, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScriptCharLength(c.text, c.pos), c.script) << c.text << " at " << c.pos;
    EXPECT_EQ(SystemCharLength(c.text, c.pos), c.system) << c.text << " at " << c.pos;
  }
}

}  // namespace
}  // namespace kit
