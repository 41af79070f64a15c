/*
 * Builds a script tree in a temporary folder and checks which files the workspace indexes and that
 * rescanning a deleted file drops it.
 */
#include "workspace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace mirel {
namespace {

namespace fs = std::filesystem;

class WorkspaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random seed and the test name keep runs and tests from sharing a folder.
    root_ = fs::temp_directory_path() /
            ("mirel-workspace-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left from an earlier run with the same name.
    fs::remove_all(root_);
    fs::create_directories(root_ / "sub");
  }
  void TearDown() override { fs::remove_all(root_); }
  void Put(const fs::path& name, const std::string& bytes) { std::ofstream(root_ / name, std::ios::binary) << bytes; }
  std::vector<std::string> Indexed(const Workspace& w) {
    std::vector<std::string> names;
    for (const auto& [path, symbols] : w.files())
      names.push_back(fs::path(path).lexically_relative(root_).generic_string());
    return names;
  }
  fs::path root_;
};

TEST_F(WorkspaceTest, IndexesScriptFilesAndLeavesOutWhatIsNoOrdinaryFile) {
  Put("a.dde", "int a;\r\n");
  Put("sub/b.AYA", "int b;\r\n");
  Put("notes.txt", "int c;\r\n");
#ifndef _WIN32
  // A pipe named like a script is never opened: reading it would wait for ever.
  ASSERT_EQ(::mkfifo((root_ / "sub" / "pipe.dde").c_str(), 0600), 0);
#endif
  Workspace w;
  w.AddFolder(root_.string());
  // notes.txt is no script and the pipe is no regular file, so two remain, in path order.
  EXPECT_EQ(Indexed(w), std::vector<std::string>({"a.dde", "sub/b.AYA"}));

  fs::remove(root_ / "a.dde");
  w.Rescan((root_ / "a.dde").string());
  EXPECT_EQ(Indexed(w), std::vector<std::string>({"sub/b.AYA"}));
}

}  // namespace
}  // namespace mirel
