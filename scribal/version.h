// The version text of the banner.
#pragma once

#include <string>

namespace scribal {

struct VersionData {
  unsigned product[4] = {};
  unsigned file[4] = {};
  bool debug = false;
};

// "1.02 rel.3", with " beta<n>" for a fourth product part and " debug".
std::string FormatVersion(const VersionData& v);
// The program's version data (version resource on Windows); false when there is none.
bool ReadVersionData(VersionData* v);
// The version text, empty when the program carries no version.
std::string BuildVersionString();

}  // namespace scribal
