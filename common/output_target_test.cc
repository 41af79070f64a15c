/*
 * Tests the write-beside-then-replace rule on the real file system. PendingOutput is driven to
 * each of its four ends against a file holding "old". WriteReplacing is run over a series of
 * contents and a folder, then over each failure FailingTarget can set up on this platform. Each
 * test checks the target's content and that no temporary name is left in the folder.
 */
#include "output_target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "failing_target.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A pending file replaces its target only when finished complete; every other
// way out leaves the target as it was and no file beside it.
TEST(PendingOutput, PutInPlaceOnlyWhenComplete) {
  // The folder name carries the run's random seed. It is wiped first, so a leftover folder cannot
  // change the listing.
  const fs::path folder =
      fs::temp_directory_path() / ("kit-pending-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string target = (folder / "out.bin").string();
  std::ofstream(target, std::ios::binary) << "old";

  enum class End { kComplete, kIncomplete, kAbandon, kDestroy };
  const struct {
    End end;
    std::string want;
  } cases[] = {{End::kIncomplete, "old"}, {End::kAbandon, "old"}, {End::kDestroy, "old"}, {End::kComplete, "new"}};
  for (const auto& c : cases) {
    {
      PendingOutput out;
      OutputTarget t;
      ASSERT_TRUE(out.Begin(target, &t));
      EXPECT_TRUE(t.exists);
      EXPECT_NE(out.temp(), target);
      std::ofstream(out.temp(), std::ios::binary) << "new";
      if (c.end == End::kComplete) {
        EXPECT_TRUE(out.Finish(true));
      } else if (c.end == End::kIncomplete) {
        EXPECT_FALSE(out.Finish(false));
      } else if (c.end == End::kAbandon) {
        out.Abandon();
      }
    }
    // This is checked after the scope closes, so the destructor's Abandon has run. For kDestroy it
    // is the only cleanup; for the others it finds nothing left to remove.
    EXPECT_EQ(Read(target), c.want) << static_cast<int>(c.end);
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"out.bin"}) << static_cast<int>(c.end);
  }

  // A folder is no target: nothing is claimed.
  PendingOutput out;
  OutputTarget t;
  EXPECT_FALSE(out.Begin(folder.string(), &t));
  EXPECT_NE(t.refusal, 0u);
  EXPECT_EQ(Listing(folder), std::vector<std::string>{"out.bin"});
  fs::remove_all(folder);
}

using testing::FailingTarget;
using testing::WriteFailure;

TEST(WriteReplacing, WritesAndReplacesLeavingNothingBeside) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kit_write_replacing";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "a.ini").string();
  struct Case {
    std::string bytes;
  } cases[] = {{"first\r\n"}, {"second, longer\r\n"}, {""}, {std::string(200000, 'x')}};
  for (const Case& c : cases) {
    ASSERT_EQ(WriteReplacing(path, c.bytes), 0u);
    EXPECT_EQ(testing::ListFiles(dir.string(), ""), "a.ini=" + c.bytes + "\n");
  }
  // A folder in the target's place is refused and left alone.
  std::filesystem::create_directory(dir / "b.ini");
  EXPECT_NE(WriteReplacing((dir / "b.ini").string(), "x"), 0u);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "b.ini"));
  EXPECT_EQ(testing::ListFiles(dir.string(), "a.ini"), "");
  std::filesystem::remove_all(dir);
}

// Whatever stops the write, the old file stays as it was and nothing is left beside it.
TEST(WriteReplacing, FailureKeepsTheOldFile) {
  for (WriteFailure failure : testing::PlatformWriteFailures()) {
    SCOPED_TRACE(testing::WriteFailureName(failure));
    FailingTarget target(failure, "a.ini", "old=1\r\n");
    // Cases whose setup could not be made are skipped.
    if (!target.Made()) continue;
    EXPECT_NE(WriteReplacing(target.path(), "new=2\r\n" + std::string(100000, '#')), 0u);
    // With a missing folder there was nothing to keep, so the listing is empty. Otherwise only
    // a.ini with its old content remains.
    EXPECT_EQ(target.Listing(), failure == WriteFailure::kMissingFolder ? "" : "a.ini=old=1\r\n\n");
  }
}

}  // namespace
}  // namespace kit
