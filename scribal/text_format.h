// printf-style formatting of catalog texts with a checked argument list.
// Catalog texts can come from a user's file, so a conversion never reads an
// argument that was not given: a missing argument prints nothing, a number
// given for %s prints as decimal, a text given for %d prints as text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace scribal {

struct FormatArg {
  template <typename T, typename = std::enable_if_t<std::is_integral_v<T>>>
  FormatArg(T n) : is_text(false), number(static_cast<std::int64_t>(n)) {}
  FormatArg(std::string_view t) : is_text(true), text(t) {}
  FormatArg(const std::string& t) : is_text(true), text(t) {}
  FormatArg(const char* t) : is_text(true), text(t) {}

  bool is_text;
  std::int64_t number = 0;
  std::string text;
};

std::string FormatText(std::string_view format, const std::vector<FormatArg>& args);

}  // namespace scribal
