// What the browser asks of the system: its own path and the profile sections of
// its settings file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "program_path.h"

namespace sprigwell {

using kit::ProgramPath;

// A path made absolute against the current folder (the profile calls look for a
// bare name in the system folder).
std::string AbsolutePath(const std::string& path);

// Last-write time of an existing file in 100 ns units since 1601 (the FILETIME
// scale); 0 when it cannot be opened or read.
std::uint64_t LastWriteTime(const std::string& path);

// One section of a profile (.ini) file as the system's profile-section call
// fills a buffer of `capacity` bytes: each line "key=value" (or the whole line
// when it has no "="), NUL-terminated. A section that does not fit is cut and
// the text has capacity - 2 bytes. A missing file or section gives "".
std::string ReadProfileSection(const std::string& ini, const std::string& section, std::size_t capacity);

}  // namespace sprigwell
