/*
 * Builds the NUL-separated filter list for the picture dialog. For {*.a, A} and {*.b, B} it gives
 * kAllSupported, "*.a;*.b", "A", "*.a", "B", "*.b", each followed by a NUL, and then one more NUL.
 */
#include "picture_filter.h"

#include "texts.h"

namespace sprigwell {

std::string PictureFilter(const std::vector<PatternPair>& pairs) {
  if (pairs.empty()) return {};
  std::string all;
  for (const PatternPair& pair : pairs) {
    if (!all.empty()) all += ';';
    all += pair.pattern;
  }
  std::string filter = std::string(texts::kAllSupported) + '\0' + all + '\0';
  for (const PatternPair& pair : pairs) filter += pair.description + '\0' + pair.pattern + '\0';
  // Every piece already ends in a NUL, so this one adds the closing double NUL.
  return filter + '\0';
}

std::string InitialPictureName(const std::string& path) { return path.substr(0, path.find('&')); }

}  // namespace sprigwell
