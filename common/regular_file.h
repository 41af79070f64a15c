// Whether a path names an ordinary file. Readers check this before they open,
// so a device, a pipe or a folder is an open failure and never read or waited on.
#pragma once

#include <string>

namespace kit {

// True for an existing ordinary file (links followed); false for a folder,
// device, pipe, socket or a missing name.
bool IsRegularFile(const std::string& path);

}  // namespace kit
