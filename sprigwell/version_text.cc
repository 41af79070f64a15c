/*
 * Builds the title's version text. Product numbers 2, 13, 4 give "2.134", followed by the release
 * text and then the first file number, a beta number or the debug text; debug takes precedence.
 */
#include "version_text.h"

#include "texts.h"

namespace sprigwell {

std::string VersionText(const std::optional<TVersionNumbers>& numbers) {
  if (!numbers) return std::string();
  const TVersionNumbers& v = *numbers;
  const std::string a = std::to_string(v.product[0]) + "." + std::to_string(v.product[1]) + std::to_string(v.product[2]);
  std::string b = std::to_string(v.file[0]);
  if (v.product[3] != 0) b = texts::kBeta + std::to_string(v.product[3]);
  if (v.debug) b = texts::kDebug;
  return a + texts::kRelease + b;
}

}  // namespace sprigwell
