/*
 * Decides whether two paths reach one existing file by comparing the volume serial number and file
 * index of an open handle to each; a path that cannot be opened gives false.
 */
#include <windows.h>

#include "same_file.h"

namespace lintel {
namespace {

bool Identify(const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
  // Access 0 only reads attributes, the full share mode still opens files held elsewhere, and
  // backup semantics also opens directories.
  HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool ok = GetFileInformationByHandle(h, &info) != 0;
  CloseHandle(h);
  return ok;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  if (!Identify(a, ia) || !Identify(b, ib)) return false;
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
         ia.nFileIndexLow == ib.nFileIndexLow;
}

}  // namespace lintel
