// Standard input and output as byte streams (no text-mode line-end changes).
#pragma once

#include <cstddef>

namespace mirel {

void UseBinaryStdio();
// Reads what is available, up to `size` bytes; 0 at the end or on an error.
std::size_t ReadStdin(char* buffer, std::size_t size);
// Writes all bytes; false when the stream is gone.
bool WriteStdout(const char* data, std::size_t size);

}  // namespace mirel
