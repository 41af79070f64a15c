/*
 * Windows side of the output steps. A zero-access CreateFileA inspects the path, and CREATE_NEW
 * claims a numbered name. WriteFile and FlushFileBuffers fill that file, and MoveFileExA replaces
 * the target with write-through. write_path stays the given path, and the mode is ignored.
 */
#include <windows.h>

#include <algorithm>

#include "output_target.h"
#include "path_text.h"

namespace kit {

unsigned long NotRegularError() { return ERROR_ACCESS_DENIED; }

OutputTarget InspectOutput(const std::string& path) {
  OutputTarget t;
  t.write_path = path;
  // A device name opens the device whatever follows it or whether it "exists"
  // (Wine gives NUL.duv no device type): refused by its name alone.
  if (IsDeviceName(path)) {
    t.exists = true;
    t.refusal = ERROR_ACCESS_DENIED;
    return t;
  }
  // No access asked: this only looks, whoever holds the file.
  HANDLE h = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // Only a missing file or folder counts as absent. Any other open failure becomes the refusal,
    // so nothing is written there.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return t;
    t.exists = true;
    t.refusal = error;
    return t;
  }
  t.exists = true;
  BY_HANDLE_FILE_INFORMATION info{};
  bool regular = false;
  // A device name (CON, NUL, COM1) opens a device, never a disk file.
  if (GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info)) {
    regular = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    // The 64-bit file index joins the high and low halves.
    t.id = FileId{info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow, true};
  }
  CloseHandle(h);
  // A directory, a non-disk handle, one whose information could not be read, and a read-only file
  // are all refused.
  if (!regular || (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)) t.refusal = ERROR_ACCESS_DENIED;
  return t;
}

std::string ClaimTempName(const std::string& target, unsigned long* error) {
  DWORD last = ERROR_FILE_EXISTS;
  for (int n = 0; n < 100; ++n) {
    std::string name = target + ".~" + std::to_string(n);
    HANDLE h = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      CloseHandle(h);
      return name;
    }
    last = GetLastError();
    // Both exists codes mean the name is taken. Any other error ends the search and is returned.
    if (last != ERROR_FILE_EXISTS && last != ERROR_ALREADY_EXISTS) break;
  }
  *error = last;
  return std::string();
}

bool ReplaceTarget(const std::string& temp, const std::string& target, unsigned long* error) {
  if (MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  *error = GetLastError();
  return false;
}

bool WriteTempFile(const std::string& temp, std::string_view bytes, unsigned, unsigned long* error) {
  HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    *error = GetLastError();
    return false;
  }
  DWORD err = 0;
  std::size_t done = 0;
  while (!err && done < bytes.size()) {
    // WriteFile takes a DWORD count, so writes go in pieces of at most 1 GiB.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr)) err = GetLastError();
    else if (written == 0) err = ERROR_HANDLE_DISK_FULL;
    done += written;
  }
  if (!err && !FlushFileBuffers(h)) err = GetLastError();
  if (!CloseHandle(h) && !err) err = GetLastError();
  *error = err;
  return err == 0;
}

}  // namespace kit
