// Whether two paths name one existing file.
#pragma once

#include <string>

namespace lintel {

bool SameFile(const std::string& a, const std::string& b);

}  // namespace lintel
