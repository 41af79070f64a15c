/*
 * Byte I/O on the standard streams for Windows: both are put in binary mode so no newline
 * translation happens, and each call moves at most INT_MAX bytes.
 */
#include <fcntl.h>
#include <io.h>

#include <climits>

#include "byte_stdio.h"

namespace mirel {

void UseBinaryStdio() {
  _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
}

std::size_t ReadStdin(char* buffer, std::size_t size) {
  const int got = _read(0, buffer, static_cast<unsigned>(size > INT_MAX ? INT_MAX : size));
  // A read error and the end of input both come back as 0.
  return got > 0 ? static_cast<std::size_t>(got) : 0;
}

bool WriteStdout(const char* data, std::size_t size) {
  while (size > 0) {
    const int done = _write(1, data, static_cast<unsigned>(size > INT_MAX ? INT_MAX : size));
    if (done <= 0) return false;
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

}  // namespace mirel
