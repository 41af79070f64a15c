// A fresh folder for one test, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files.h"

namespace imagekit::testing {

// Gives each test a folder under the system temp folder, named after its suite and test. The
// folder is emptied on entry, so leftovers from an earlier run do not carry over, and it is
// removed when the object goes away.
class TempDir {
 public:
  TempDir() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("imagekit_") + info->test_suite_name() + "_" + info->name();
    // Names of parameterized tests hold "/", which would otherwise make nested folders.
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // The error code keeps the destructor from throwing when removal fails.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // Native path of a name inside the folder ("" gives the folder with a separator).
  std::string Path(const std::string& name = "") const { return JoinPath(path_.string(), name); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::string p = Path(name);
    // Binary mode keeps line ends exactly as given.
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the bytes whole; a file that cannot be opened gives an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

}  // namespace imagekit::testing
