// mirel-lsp: the language server of the kit's scripts, over standard input
// and output.
#include <cstdio>
#include <cstdlib>

#include "byte_stdio.h"
#include "session.h"

int main() {
  mirel::UseBinaryStdio();
  const int code = mirel::RunSession(mirel::ReadStdin, [](const std::string& bytes) {
    return mirel::WriteStdout(bytes.data(), bytes.size());
  });
  // A reader thread may still wait on the input.
  std::fflush(stdout);
  std::_Exit(code);
}
