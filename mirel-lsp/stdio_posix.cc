#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "byte_stdio.h"

namespace mirel {

void UseBinaryStdio() {
  // A client that goes away must not kill the server on its next write.
  std::signal(SIGPIPE, SIG_IGN);
}

std::size_t ReadStdin(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(STDIN_FILENO, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return 0;
  }
}

bool WriteStdout(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t done = ::write(STDOUT_FILENO, data, size);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

}  // namespace mirel
