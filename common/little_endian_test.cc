/*
 * Checks the little-endian helpers against a table of values and their byte strings. Each value is
 * appended, put and read back at its width, and 0x80000001 checks that the top bit survives.
 */
#include "little_endian.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(LittleEndian, ReadsWritesAndAppends) {
  struct Case {
    std::uint32_t value;
    int bytes;
    std::string encoded;
  };
  const Case cases[] = {
      {0, 2, std::string(2, '\0')},
      {0x1234, 2, "\x34\x12"},
      {0xFFFF, 2, "\xFF\xFF"},
      {0, 4, std::string(4, '\0')},
      {0x12345678, 4, "\x78\x56\x34\x12"},
      {0xFFFFFFFF, 4, "\xFF\xFF\xFF\xFF"},
      {0x80000001, 4, std::string("\x01\x00\x00\x80", 4)},
  };
  for (const Case& c : cases) {
    std::string appended;
    AppendLe(appended, c.value, c.bytes);
    EXPECT_EQ(appended, c.encoded) << c.value;
    std::string put(static_cast<std::size_t>(c.bytes), '?');
    if (c.bytes == 2) PutLe16(put.data(), c.value);
    else PutLe32(put.data(), c.value);
    EXPECT_EQ(put, c.encoded) << c.value;
    EXPECT_EQ(c.bytes == 2 ? GetLe16(c.encoded.data()) : GetLe32(c.encoded.data()), c.value);
  }
  // The top byte 0x81 checks that the high half reaches bits 56 to 63 intact.
  EXPECT_EQ(GetLe64("\x08\x07\x06\x05\x04\x03\x02\x81"), 0x8102030405060708ull);
}

}  // namespace
}  // namespace kit
