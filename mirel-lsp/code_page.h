// One Unicode character in the script code page (932), platform conversion.
#pragma once

#include <string>

namespace mirel {

// The CP932 bytes of a character, or false when the code page cannot hold it
// (only characters that convert back to themselves count).
bool EncodeChar(char32_t c, std::string* bytes);

}  // namespace mirel
