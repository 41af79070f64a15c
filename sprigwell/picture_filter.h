// The picture dialog's filter list and initial name.
#pragma once

#include <string>
#include <vector>

namespace sprigwell {

struct PatternPair {
  std::string pattern;      // "*.bmp;*.dib"
  std::string description;  // what the plug-in calls it
};

// "全サポートファイル" with every pattern joined by ";", then each description
// with its pattern; NUL-separated, ending in two NULs. Empty without pairs.
std::string PictureFilter(const std::vector<PatternPair>& pairs);

// The current image path cut at its first "&".
std::string InitialPictureName(const std::string& path);

}  // namespace sprigwell
