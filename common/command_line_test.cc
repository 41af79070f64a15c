#include "command_line.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

using Args = std::vector<std::string>;

TEST(SplitCommandLine, BlanksQuotesAndEmptyArguments) {
  const std::pair<const char*, Args> cases[] = {
      {"fetmaker.exe dist /2", {"fetmaker.exe", "dist", "/2"}},
      {"  fetmaker.exe \t dist  ", {"fetmaker.exe", "dist"}},
      {"\"C:\\Program Files\\fetmaker.exe\" \"my dist\" /2", {"C:\\Program Files\\fetmaker.exe", "my dist", "/2"}},
      {"f \"\" dist", {"f", "dist"}},  // empty argument dropped
      {"f \"a b\"c", {"f", "a b", "c"}},  // a quoted argument ends at its quote
      {"f \"unclosed text", {"f", "unclosed text"}},
      {"f ab\"c d", {"f", "ab\"c", "d"}},  // a quote inside an argument is kept
      {"f \"C:\\dir\\\" x", {"f", "C:\\dir\\", "x"}},  // a folder ending in "\"
      {"f \x95\x5C\"", {"f", "\x95\x5C\""}},
      {"", {}},
      {" \t ", {}},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(SplitCommandLine(line), expected) << line;
}

}  // namespace
}  // namespace kit
