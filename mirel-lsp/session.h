// One server session over a byte stream: a reader thread takes messages off
// the stream while the server answers them and keeps the debounce timers.
#pragma once

#include <functional>

#include "framing.h"

namespace mirel {

// Runs until exit or the end of the input; returns the process exit code.
// `write` sends framed bytes and returns false when the client is gone.
int RunSession(ByteSource read, const std::function<bool(const std::string&)>& write);

}  // namespace mirel
