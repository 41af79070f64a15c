#include <gtest/gtest.h>

#include "files.h"
#include "test_util.h"

namespace imagekit {
namespace {

TEST(FilesPosix, HiddenFilesAndShortPaths) {
  testing::TempDir dir;
  std::string hidden = dir.Write(".hidden.hpg", "HP");
  dir.Write("seen.hpg", "HP");
  EXPECT_FALSE(PathExists(hidden));
  EXPECT_FALSE(PathExists(dir.Path("*hidden.hpg")));
  EXPECT_TRUE(PathExists(dir.Path("*.hpg")));
  // "\" also ends a name given with Windows separators.
  EXPECT_TRUE(PathExists(dir.Path("seen.hpg") + "\\"));
  // No short names here: an existing path stands for itself.
  EXPECT_EQ(ShortPathOf(dir.Path("seen.hpg")), dir.Path("seen.hpg"));
  EXPECT_EQ(ShortPathOf("/no such/x.hpg"), "\"/no such/x.hpg\"");
  EXPECT_EQ(LongPathOf(dir.Path("seen.hpg")), dir.Path("seen.hpg"));
  EXPECT_EQ(LongPathOf(dir.Path("none")), "");
}

}  // namespace
}  // namespace imagekit
