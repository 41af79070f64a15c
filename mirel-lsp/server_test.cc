#include "server.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirel {
namespace {

std::string Repeat(const std::string& s, std::size_t n) {
  std::string r;
  r.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) r += s;
  return r;
}

// A request with `params` before its initialize.
std::string Request(const std::string& params) {
  return R"({"jsonrpc":"2.0","id":1,"method":"textDocument/hover","params":)" + params + "}";
}

// Nesting is bounded before anything is parsed: a message nested deeper than 512
// levels (brackets or braces, anywhere, strings not counted) is a parse error,
// never a crash; one at the bound is handled as usual.
TEST(ServerBounds, DeepNestingIsRefusedUnparsed) {
  const std::string too_deep = R"({"error":{"code":-32700,"message":"nested too deep"},"id":null,"jsonrpc":"2.0"})";
  const std::string not_yet = R"({"error":{"code":-32002,"message":"initialize first"},"id":1,"jsonrpc":"2.0"})";
  struct Case {
    const char* what;
    std::string body;
    std::string reply;
  };
  const std::vector<Case> cases = {
      {"200 000 nested arrays", Request(Repeat("[", 200000) + Repeat("]", 200000)), too_deep},
      {"200 000 nested objects in the id",
       R"({"jsonrpc":"2.0","method":"x","id":)" + Repeat(R"({"a":)", 200000) + "1" + Repeat("}", 200000) + "}",
       too_deep},
      {"200 000 openers never closed", Request(Repeat("[", 200000)), too_deep},
      {"513 levels", Request(Repeat("[", 512) + Repeat("]", 512)), too_deep},
      {"512 levels", Request(Repeat("[", 511) + Repeat("]", 511)), not_yet},
      {"brackets in a string", Request("\"" + Repeat("[{", 200000) + "\""), not_yet},
      {"brackets after an escaped quote", Request(R"("\"\\)" + Repeat("[", 1000) + "\""), not_yet},
  };
  for (const Case& c : cases) {
    std::vector<std::string> sent;
    Server server([&](const std::string& body) { sent.push_back(body); });
    server.Handle(c.body);
    EXPECT_EQ(sent, std::vector<std::string>{c.reply}) << c.what;
  }
}

}  // namespace
}  // namespace mirel
