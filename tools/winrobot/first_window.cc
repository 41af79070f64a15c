// first_window EXE [ARGS]: starts a window program, waits for its first visible
// top-level window, prints its class and caption, closes it. Exit code 0 when a
// window came, 1 when none came, 2 on a usage error.
#include <cstdio>
#include <string>

#include "robot.h"
#include "wintest.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: first_window EXE [ARGS]\n");
    return 2;
  }
  std::string args;
  for (int i = 2; i < argc; ++i) args += std::string(i > 2 ? " " : "") + argv[i];
  winrobot::Program program(argv[1], args);
  const HWND window = program.WaitWindow(nullptr, nullptr, 60000);
  if (!window) {
    std::printf("no window\n");
    return 1;
  }
  std::printf("window %s\n", wintest::ClassOf(window).c_str());
  winrobot::Close(window);
  program.WaitExit(10000);
  return 0;
}
