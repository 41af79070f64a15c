#include "process.h"

#include <gtest/gtest.h>

#include "files.h"
#include "test_util.h"

namespace imagekit {
namespace {

// The converter stand-in beside the test waits 400 ms before it writes its GAO.
TEST(RunAndWait, WaitsForTheEndWhilePumping) {
  testing::TempDir dir;
  std::string src = dir.Path("slow.bmp");
  std::string out = dir.Path("slow.GAO");
  // A 1x1 BMP.
  std::string bmp("BM\x3A\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x04\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x10\x20\x30\0", 58);
  dir.Write("slow.bmp", bmp);
  int pumps = 0;
  std::string command = "GILDCAST.EXE " + ShortPathOf(src) + " -w400 -o" + ShortPathOf(dir.Path()) + " 1 2";
  EXPECT_EQ(RunAndWait(command, [&] { ++pumps; }), 0);
  EXPECT_TRUE(PathExists(out)) << command;
  EXPECT_GE(pumps, 3);
}

// A program that ends at once was still started and waited for.
TEST(RunAndWait, ProgramThatEndsAtOnce) {
  for (int i = 0; i < 5; ++i) ASSERT_EQ(RunAndWait("GILDCAST.EXE", nullptr), 0) << i;
}

TEST(RunAndWait, ProgramThatCannotBeStarted) {
  int pumps = 0;
  EXPECT_EQ(RunAndWait("NO_SUCH_CONVERTER.EXE a b", [&] { ++pumps; }), kNotStarted);
  EXPECT_EQ(RunAndWait("", [&] { ++pumps; }), kNotStarted);
  EXPECT_EQ(pumps, 0);
}

}  // namespace
}  // namespace imagekit
