#include "args.h"

#include <gtest/gtest.h>

namespace fetmaker {
namespace {

using Args = std::vector<std::string>;

TEST(SplitCommandLine, BlanksQuotesAndEmptyArguments) {
  const std::pair<const char*, Args> cases[] = {
      {"fetmaker.exe dist /2", {"fetmaker.exe", "dist", "/2"}},
      {"  fetmaker.exe \t dist  ", {"fetmaker.exe", "dist"}},
      {"\"C:\\Program Files\\fetmaker.exe\" \"my dist\" /2", {"C:\\Program Files\\fetmaker.exe", "my dist", "/2"}},
      {"f \"\" dist", {"f", "dist"}},                   // empty argument dropped
      {"f \"a b\"c", {"f", "a b", "c"}},                // a quoted argument ends at its quote
      {"f \"unclosed text", {"f", "unclosed text"}},
      {"f ab\"c d", {"f", "ab\"c", "d"}},
      {"", {}},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(SplitCommandLine(line), expected) << line;
}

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
  for (const Case& c : cases) {
    const Options o = ParseArguments(c.args);
    EXPECT_EQ(o.folder, c.folder);
    EXPECT_EQ(o.format2, c.format2);
  }
}

}  // namespace
}  // namespace fetmaker
