// The version text of the window's title, from the program's version numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sprigwell {

struct TVersionNumbers {
  std::uint16_t product[4];  // major, minor, build, revision
  std::uint16_t file[4];
  bool debug;  // the debug flag of the file flags
};

// "%d.%d%d" of the first three product numbers, " Release", then the first file
// number; " Beta%d" with the fourth product number when it is not 0; " Debug"
// when the debug flag is set. Empty without numbers (no fixed block, or no
// "Comments" entry in the version strings).
std::string VersionText(const std::optional<TVersionNumbers>& numbers);

}  // namespace sprigwell
