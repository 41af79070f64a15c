/*
 * Writes files of 'x' bytes sized just below, exactly on and well past the 1000-byte block, checks
 * DigestFile's byte count and MD5 against fixed values, and checks that a missing file comes back
 * unread.
 */
#include "digest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace fetmaker {
namespace {

namespace fs = std::filesystem;

TEST(DigestFile, CountsAndHashesWholeFile) {
  // A random suffix keeps concurrent runs from sharing a folder.
  const fs::path dir = fs::temp_directory_path() / ("digest_test_" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  std::vector<char> buffer(1000);  // files end on, before and after a block boundary
  struct Case {
    std::size_t size;
    const char* md5;
  } cases[] = {{0, "d41d8cd98f00b204e9800998ecf8427e"},
               {999, "d2f7ee88473ae1a9cbed140a0cd1b57c"},
               {1000, "398533d48111e9f664b1f64cb10c4b63"},
               {2001, "3a2663bb9b0bf4e9b8ab95c85eaa279d"}};
  for (const Case& c : cases) {
    const fs::path file = dir / std::to_string(c.size);
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is hashed.
    std::ofstream(file, std::ios::binary) << std::string(c.size, 'x');
    const FileDigest d = DigestFile(file.string(), buffer);
    EXPECT_TRUE(d.read);
    EXPECT_EQ(c.size, d.bytes);
    EXPECT_EQ(c.md5, kit::Md5::Hex(d.md5)) << c.size;
  }
  EXPECT_FALSE(DigestFile((dir / "missing").string(), buffer).read);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace fetmaker
