/*
 * Implements the same package file, path checks and text output over Win32 handles, keeping
 * GetLastError codes in error_. The handle is stored as an intptr_t whose -1 matches
 * INVALID_HANDLE_VALUE, and H turns it back into a HANDLE. Paths go to the ANSI functions as
 * given.
 */
#include <windows.h>

#include "pkg_files.h"

namespace scribal {
namespace {

HANDLE H(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }

}  // namespace

PackageFile::~PackageFile() {
  if (handle_ != -1) CloseHandle(H(handle_));
}

bool PackageFile::Open(const std::string& path) {
  // FILE_SHARE_READ lets other programs read the package but not write it while it is open.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error_ = GetLastError();
    return false;
  }
  LARGE_INTEGER size;
  // GetFileType turns away pipes, consoles and other handles that are not disk files.
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size)) {
    error_ = ERROR_INVALID_FUNCTION;
    CloseHandle(h);
    return false;
  }
  handle_ = reinterpret_cast<std::intptr_t>(h);
  size_ = static_cast<std::uint64_t>(size.QuadPart);
  return true;
}

bool PackageFile::Read(std::uint64_t at, void* out, std::size_t n) {
  auto* p = static_cast<char*>(out);
  while (n > 0) {
    // On this handle, opened without FILE_FLAG_OVERLAPPED, the OVERLAPPED offset makes each read
    // start at `at`, so no file pointer is shared between reads.
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(at);
    where.OffsetHigh = static_cast<DWORD>(at >> 32);
    // Each call asks for at most 1 GiB so the count fits a DWORD; a 3 GiB request takes three
    // calls.
    const DWORD want = n > (1u << 30) ? (1u << 30) : static_cast<DWORD>(n);
    DWORD got = 0;
    if (!ReadFile(H(handle_), p, want, &got, &where) || got == 0) {
      // A successful read of zero bytes means the file ended before n bytes, reported as
      // ERROR_HANDLE_EOF.
      error_ = got == 0 ? ERROR_HANDLE_EOF : GetLastError();
      return false;
    }
    p += got;
    n -= got;
    at += got;
  }
  return true;
}

PathKind KindOf(const std::string& path) {
  const DWORD a = GetFileAttributesA(path.c_str());
  if (a == INVALID_FILE_ATTRIBUTES) {
    const DWORD e = GetLastError();
    return e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND ? PathKind::kMissing : PathKind::kOther;
  }
  // The attributes are the link's own, so a symbolic link or junction is kOther even when it
  // points at a folder.
  if (a & FILE_ATTRIBUTE_REPARSE_POINT) return PathKind::kOther;
  return (a & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::kFolder : PathKind::kFile;
}

bool MakeFolder(const std::string& path, unsigned long* error) {
  if (CreateDirectoryA(path.c_str(), nullptr)) return true;
  *error = GetLastError();
  return *error == ERROR_ALREADY_EXISTS && KindOf(path) == PathKind::kFolder;
}

UnitTextFile::~UnitTextFile() { Close(); }

bool UnitTextFile::Create(const std::string& path, bool replace) {
  // An existing link or junction, or a path whose attributes cannot be read for a reason other
  // than absence, is refused before CREATE_ALWAYS would open it.
  if (replace && KindOf(path) == PathKind::kOther) {
    error_ = ERROR_INVALID_FUNCTION;
    return false;
  }
  // Share mode 0 keeps others from opening the file while it is written; CREATE_NEW fails when the
  // path exists.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, replace ? CREATE_ALWAYS : CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error_ = GetLastError();
    return false;
  }
  if (GetFileType(h) != FILE_TYPE_DISK) {
    error_ = ERROR_INVALID_FUNCTION;
    CloseHandle(h);
    return false;
  }
  handle_ = reinterpret_cast<std::intptr_t>(h);
  return true;
}

bool UnitTextFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD want = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    DWORD done = 0;
    if (!WriteFile(H(handle_), bytes.data(), want, &done, nullptr) || done == 0) {
      error_ = GetLastError();
      return false;
    }
    bytes.remove_prefix(done);
  }
  return true;
}

bool UnitTextFile::Close() {
  if (handle_ == -1) return true;
  const bool ok = CloseHandle(H(handle_)) != 0;
  handle_ = -1;
  if (!ok) error_ = GetLastError();
  return ok;
}

}  // namespace scribal
