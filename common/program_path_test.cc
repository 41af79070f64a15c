#include "program_path.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "file_closer.h"
#include "path_text.h"

namespace kit {
namespace {

// The program path names this test binary, and a file opened through it reads.
TEST(ProgramPath, NamesThisProgram) {
  const std::string path = ProgramPath();
  ASSERT_FALSE(path.empty());
  const std::string_view name = FileNamePart(path);
  EXPECT_EQ(name.substr(0, 11), "common_test");
  UniqueFile file(std::fopen(path.c_str(), "rb"));
  ASSERT_TRUE(file);
  char magic[2] = {};
  ASSERT_EQ(std::fread(magic, 1, 2, file.get()), 2u);
  const std::string head(magic, 2);
  EXPECT_TRUE(head == "MZ" || head == "\x7F" "E") << head;
}

}  // namespace
}  // namespace kit
