// Stored names of package units as relative paths to extract to: a name that
// could land outside the chosen folder, or that Windows would read another way,
// is refused.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scribal {

enum class NameFault {
  kNone,
  kEmpty,
  kAbsolute,        // starts with a separator
  kDrive,           // holds a colon: a drive letter or a stream name
  kDots,            // a "." or ".." component
  kEmptyComponent,  // two separators in a row, or one at the end
  kBadCharacter,    // a control byte or one of < > " | ? *
  kTrailingDot,     // a component ending in "." or a blank, which Windows drops
  kDevice,          // CON, NUL, COM1 and the like, with or without extension
  kAmbiguous,       // splits differently under the two double-byte rules
};

// Splits `stored` at "\" and "/" (a "\" that is the second byte of a character
// does not split) and checks every component.
NameFault SplitStoredName(std::string_view stored, std::vector<std::string>* components);

}  // namespace scribal
