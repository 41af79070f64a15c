// The browser's texts (CP932, generated from texts.txt) and the "%s" filler.
#pragma once

#include <string>
#include <string_view>

#include "sprigwell_texts.h"

namespace sprigwell {

// A text with its "%s" replaced by `name` (a name may itself hold "%").
inline std::string Fill(std::string_view text, std::string_view name) {
  const std::size_t at = text.find("%s");
  if (at == std::string_view::npos) return std::string(text);
  return std::string(text.substr(0, at)) + std::string(name) + std::string(text.substr(at + 2));
}

}  // namespace sprigwell
