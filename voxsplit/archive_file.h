// An archive file opened for reading.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "koe_decoder.h"

namespace voxsplit {

// Opens a regular file for reading; nullptr when it cannot be opened.
std::unique_ptr<ArchiveSource> OpenArchive(const std::string& path);

}  // namespace voxsplit
