/*
 * Win32 implementation of the file layer: error codes, option marks, file removal, folder
 * creation, and a FileHandle that opens, reads, writes, rewinds and closes files through the ANSI
 * Win32 calls. FileHandle methods do not throw: on failure they store the Windows error in error_
 * and return false or an empty result. The handle is kept as an integer, turned back into a HANDLE
 * by H, and kNone marks a handle that is closed or was never opened.
 */
#include "file.h"

#include <windows.h>

#include <string>
#include <vector>

#include "path.h"

namespace scribal {
namespace {

HANDLE H(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }

// Tries to create the folder. If that fails, it creates the parent first by recursion and then
// tries once more; a folder that already exists counts as success. The recursion stops when the
// last separator lies inside the root part, and that case fails instead of climbing further.
bool MakeFolder(const std::string& folder) {
  if (CreateDirectoryA(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) return true;
  const std::size_t sep = LastSeparator(folder);
  if (sep == std::string::npos || sep < RootLength(folder)) return false;
  if (!MakeFolder(folder.substr(0, sep))) return false;
  return CreateDirectoryA(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

}  // namespace

unsigned long SystemError() { return GetLastError(); }

unsigned long TooLargeError() { return ERROR_FILE_TOO_LARGE; }

unsigned long NameTooLongError() { return ERROR_FILENAME_EXCED_RANGE; }

unsigned long OutOfMemoryError() { return ERROR_NOT_ENOUGH_MEMORY; }

// On this platform both '-' and '/' start a command-line option.
bool IsOptionMark(char c) { return c == '-' || c == '/'; }

bool RemoveFile(const std::string& path) { return DeleteFileA(path.c_str()) != 0; }

// Opens for unshared writing when create is set, truncating the existing file, or for shared
// reading otherwise; the unsigned argument is not used. A failed open leaves handle_ unset and
// puts the Windows error in error_. path_ is kept either way.
FileHandle FileHandle::OpenOnce(const std::string& path, bool create, unsigned) {
  FileHandle f;
  f.path_ = path;
  HANDLE h = create ? CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                    : CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    f.error_ = GetLastError();
    return f;
  }
  // A file opened for reading must be a disk file; pipes, consoles and devices are closed again
  // and reported as not regular.
  if (!create && GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    f.error_ = kit::NotRegularError();
    return f;
  }
  f.handle_ = reinterpret_cast<std::intptr_t>(h);
  return f;
}

// Only ERROR_PATH_NOT_FOUND is answered by creating the folders above the file, so the caller can
// retry the open. Any other error returns false, and so does a path with no separator past its
// root.
bool MakeParentFolders(const std::string& path, unsigned long error) {
  if (error != ERROR_PATH_NOT_FOUND) return false;
  const std::size_t sep = LastSeparator(path);
  return sep != std::string::npos && sep >= RootLength(path) && MakeFolder(path.substr(0, sep));
}

FileId FileHandle::id() const {
  BY_HANDLE_FILE_INFORMATION info{};
  if (handle_ == kNone || !GetFileInformationByHandle(H(handle_), &info)) return {};
  // The volume serial number and the 64-bit file index together identify the file, so two paths to
  // one file give equal ids. A closed handle or a failed query gives a default FileId.
  return FileId{info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow, true};
}

bool FileHandle::ReadAll(std::string* out, std::uint64_t limit) {
  LARGE_INTEGER size;
  // The size at open only sets the reservation and rejects a file already above limit early. A
  // zero or unknown size skips both, and the read loop alone decides.
  if (GetFileSizeEx(H(handle_), &size) && size.QuadPart > 0) {
    if (static_cast<std::uint64_t>(size.QuadPart) > limit) {
      error_ = TooLargeError();
      return false;
    }
    out->reserve(out->size() + static_cast<std::size_t>(size.QuadPart));
  }
  std::vector<char> buf(1 << 16);
  std::uint64_t total = 0;
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(H(handle_), buf.data(), static_cast<DWORD>(buf.size()), &n, nullptr)) {
      error_ = GetLastError();
      return false;
    }
    // On a synchronous handle, a successful read of zero bytes means end of file.
    if (n == 0) return true;
    total += n;
    if (total > limit) {  // grown since it was opened
      error_ = TooLargeError();
      return false;
    }
    out->append(buf.data(), n);
  }
}

bool FileHandle::Write(const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    // WriteFile takes a DWORD length, so a large buffer goes out in pieces of at most 2^30 bytes.
    // A short write simply continues from where it stopped.
    const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD done = 0;
    if (!WriteFile(H(handle_), p, chunk, &done, nullptr)) {
      error_ = GetLastError();
      return false;
    }
    // A write that succeeds with nothing written would loop forever, so it is reported as a full
    // disk.
    if (done == 0) {
      error_ = ERROR_DISK_FULL;
      return false;
    }
    p += done;
    size -= done;
  }
  return true;
}

bool FileHandle::Rewind() {
  LARGE_INTEGER zero{};
  if (SetFilePointerEx(H(handle_), zero, nullptr, FILE_BEGIN)) return true;
  error_ = GetLastError();
  return false;
}

bool FileHandle::Close() {
  if (handle_ == kNone) return true;
  const BOOL ok = CloseHandle(H(handle_));
  // handle_ is cleared even when CloseHandle fails, so a second Close returns true and never
  // touches the old handle.
  handle_ = kNone;
  if (!ok) {
    error_ = GetLastError();
    return false;
  }
  return true;
}

}  // namespace scribal
