/*
 * Implements the platform.h calls with the Win32 path, file-time and private-profile functions.
 * Each call reports a failure through its plain fallback: the path unchanged, a time of 0, or an
 * empty section.
 */
#include <windows.h>

#include "platform.h"

namespace sprigwell {

std::string AbsolutePath(const std::string& path) {
  std::string full(32768, '\0');
  const DWORD n = GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  // A return of 0 means an error, and a return at or above the buffer size is the size the call
  // needs. In both cases the path is returned unchanged.
  if (n == 0 || n >= full.size()) return path;
  full.resize(n);
  return full;
}

std::uint64_t LastWriteTime(const std::string& path) {
  // An access mode of 0 opens the file only to query its metadata, which is enough for
  // GetFileTime.
  const HANDLE file = CreateFileA(path.c_str(), 0, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  FILETIME time{};
  const BOOL ok = GetFileTime(file, nullptr, nullptr, &time);
  CloseHandle(file);
  if (!ok) return 0;
  // Joins the two 32-bit halves into one 100 ns count.
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

std::string ReadProfileSection(const std::string& ini, const std::string& section, std::size_t capacity) {
  std::string buffer(capacity, '\0');
  const DWORD n = GetPrivateProfileSectionA(section.c_str(), buffer.data(), static_cast<DWORD>(capacity), ini.c_str());
  // A section that was cut still returns capacity - 2 bytes, which are kept as they are.
  buffer.resize(n < capacity ? n : 0);
  return buffer;
}

}  // namespace sprigwell
