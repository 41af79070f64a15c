/*
 * Tests the MD5 class three ways: against the RFC 1321 test suite, against its own one-shot digest
 * when the same bytes arrive in pieces, and on a million 'a' bytes fed in 1000-byte updates.
 */
#include "md5.h"

#include <gtest/gtest.h>

#include <random>

namespace kit {
namespace {

TEST(Md5, Rfc1321TestSuite) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [input, hex] : cases) EXPECT_EQ(Md5::Hex(Md5::Of(input)), hex) << input;
}

// Feeding the same bytes in pieces of every size around the block and padding
// boundaries gives the one-shot digest.
TEST(Md5, PiecewiseUpdatesMatchOneShot) {
  // A fixed seed makes the data, and any failure, repeat from run to run.
  std::mt19937 rng(7);
  std::string data(300, '\0');
  for (char& c : data) c = static_cast<char>(rng());
  // The lengths sit around the 64-byte block and the 56-byte point where padding spills into
  // another block. For example, 55 bytes pad within one block, while 56 bytes need two.
  for (std::size_t len : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 119u, 120u, 128u, 300u}) {
    const std::string_view whole(data.data(), len);
    const auto expected = Md5::Of(whole);
    for (std::size_t piece = 1; piece <= 70; ++piece) {
      Md5 md5;
      for (std::size_t at = 0; at < len; at += piece) md5.Update(whole.substr(at, piece));
      ASSERT_EQ(md5.Final(), expected) << "len " << len << " piece " << piece;
    }
  }
}

TEST(Md5, MillionAs) {
  Md5 md5;
  const std::string block(1000, 'a');
  for (int i = 0; i < 1000; ++i) md5.Update(block);
  EXPECT_EQ(Md5::Hex(md5.Final()), "7707d6ae4e027c70eea2a935c2296f21");
}

}  // namespace
}  // namespace kit
