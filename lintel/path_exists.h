// Temporary until the shared file-exists test is available.
#pragma once

#include <string>

namespace lintel {

bool PathExists(const std::string& path);

}  // namespace lintel
