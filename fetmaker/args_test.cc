/*
 * Table-driven check of ParseArguments: each case gives an argument list with the folder and
 * format flag it must yield, covering option position, the "=" form, a near miss, a second folder
 * and empty arguments.
 */
#include "args.h"

#include <gtest/gtest.h>

namespace fetmaker {
namespace {

using Args = std::vector<std::string>;

TEST(ParseArguments, OptionAnywhereFolderFirst) {
  struct Case {
    Args args;
    std::optional<std::string> folder;
    bool format2;
  };
  const Case cases[] = {
      {{}, std::nullopt, false},
      {{"/2"}, std::nullopt, true},
      {{"dist"}, "dist", false},
      {{"dist", "/2"}, "dist", true},
      {{"/2", "dist"}, "dist", true},
      {{"/2=anything", "dist"}, "dist", true},
      {{"/2x", "dist"}, "/2x", false},  // not the option: the folder
      {{"dist", "other", "/2"}, "dist", true},
      {{"", "dist"}, "dist", false},
  };
  // Both fields are checked for every case, so a wrong folder cannot hide behind a right flag.
  for (const Case& c : cases) {
    const Options o = ParseArguments(c.args);
    EXPECT_EQ(o.folder, c.folder);
    EXPECT_EQ(o.format2, c.format2);
  }
}

}  // namespace
}  // namespace fetmaker
