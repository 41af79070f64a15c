// Test support: trees of files named with "/" inside a fresh folder, HPG headers,
// and a converter runner that records and runs a hook inside each wait.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files.h"
#include "process.h"
#include "test_util.h"

namespace recaster::testing {

// A fresh folder; Put writes a file (parents made), Native spells a relative
// name with the platform's separator.
class Tree {
 public:
  static std::string Native(std::string relative) {
    for (char& c : relative)
      if (c == '/') c = imagekit::NativeSeparator();
    return relative;
  }
  // Full path of a relative name ("" gives the folder with a separator).
  std::string Path(const std::string& relative = "") const { return dir_.Path(Native(relative)); }
  // The top folder without its trailing separator.
  std::string Top() const {
    std::string p = Path();
    p.pop_back();
    return p;
  }
  std::string Put(const std::string& relative, const std::string& bytes = "") const {
    std::string path = Path(relative);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return dir_.Write(Native(relative), bytes);
  }
  void Folder(const std::string& relative) const { std::filesystem::create_directories(Path(relative)); }

 private:
  imagekit::testing::TempDir dir_;
};

// An HPG header carrying the offset (44 bytes, "HP" first).
inline std::string Hpg(int x, int y) {
  std::string h(44, '\0');
  h[0] = 'H';
  h[1] = 'P';
  h[38] = static_cast<char>(x & 0xFF);
  h[39] = static_cast<char>((x >> 8) & 0xFF);
  h[42] = static_cast<char>(y & 0xFF);
  h[43] = static_cast<char>((y >> 8) & 0xFF);
  return h;
}

// Records the command lines and runs a hook inside the wait of each.
class HookRunner : public imagekit::ProcessRunner {
 public:
  int RunAndWait(const std::string& command) override {
    commands.push_back(command);
    if (hook) hook(command);
    return 0;
  }
  std::vector<std::string> commands;
  std::function<void(const std::string&)> hook;
};

}  // namespace recaster::testing
