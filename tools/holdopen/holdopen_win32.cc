// Test helper: another program that holds a file open while a command runs.
//   holdopen FILE none|read COMMAND [ARG...]
// Opens FILE for reading and writing with no sharing ("none") or for reading
// with read sharing only ("read"), runs COMMAND with the same standard handles,
// waits for it, closes FILE and ends with COMMAND's exit code (125 when FILE
// cannot be held or COMMAND cannot be started).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc < 4 || (std::strcmp(argv[2], "none") != 0 && std::strcmp(argv[2], "read") != 0)) {
    std::fprintf(stderr, "usage: holdopen FILE none|read COMMAND [ARG...]\n");
    return 125;
  }
  const bool share_read = std::strcmp(argv[2], "read") == 0;
  HANDLE held = CreateFileA(argv[1], share_read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE,
                            share_read ? FILE_SHARE_READ : 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "holdopen: cannot open %s (%lu)\n", argv[1], GetLastError());
    return 125;
  }
  std::string line;
  for (int i = 3; i < argc; ++i) {
    if (i > 3) line += ' ';
    line += '"';
    line += argv[i];
    line += '"';
  }
  STARTUPINFOA start{};
  start.cb = sizeof start;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process)) {
    std::fprintf(stderr, "holdopen: cannot start %s (%lu)\n", argv[3], GetLastError());
    CloseHandle(held);
    return 125;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 125;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(held);
  return static_cast<int>(code);
}
