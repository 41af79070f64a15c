/*
 * Reads the running program's version resource into TVersionNumbers, and starts other programs
 * from a command line. OwnVersion gives nothing at the first step that fails, including when the
 * queried string table has no Comments entry. CreateProcessStarter implements TProcessStarter by
 * launching the process without waiting for it.
 */
#include <windows.h>

#include <vector>

#include "system_win32.h"

namespace sprigwell {

std::optional<TVersionNumbers> OwnVersion() {
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // An n equal to MAX_PATH means the path was truncated.
  if (n == 0 || n >= MAX_PATH) return std::nullopt;
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
  if (size == 0) return std::nullopt;
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(path, 0, size, block.data())) return std::nullopt;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The query "\" selects the fixed block, and its length is checked so that the fields read below
  // lie inside it.
  if (!VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length) || !fixed ||
      length < sizeof *fixed)
    return std::nullopt;
  void* comments = nullptr;
  char query[64];
  wsprintfA(query, "\\StringFileInfo\\%s\\%s", "041104b0", "Comments");
  // The Comments string is only checked for presence; its text is not used.
  if (!VerQueryValueA(block.data(), query, &comments, &length) || !comments) return std::nullopt;
  TVersionNumbers v{};
  // Each version DWORD holds two 16-bit parts, high word first; for example, 0x00010002 gives 1
  // then 2.
  v.product[0] = HIWORD(fixed->dwProductVersionMS);
  v.product[1] = LOWORD(fixed->dwProductVersionMS);
  v.product[2] = HIWORD(fixed->dwProductVersionLS);
  v.product[3] = LOWORD(fixed->dwProductVersionLS);
  v.file[0] = HIWORD(fixed->dwFileVersionMS);
  v.file[1] = LOWORD(fixed->dwFileVersionMS);
  v.file[2] = HIWORD(fixed->dwFileVersionLS);
  v.file[3] = LOWORD(fixed->dwFileVersionLS);
  v.debug = (fixed->dwFileFlags & VS_FF_DEBUG) != 0;
  return v;
}

bool CreateProcessStarter::Start(const std::string& command_line) {
  // CreateProcessA may write into its command-line buffer, so a writable, null-terminated copy is
  // passed.
  std::vector<char> line(command_line.begin(), command_line.end());
  line.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
    return false;
  // Both handles are closed at once, and the started process is never waited for.
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  return true;
}

}  // namespace sprigwell
