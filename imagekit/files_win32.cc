/*
 * Answers the same file questions as the POSIX version through the Win32 ANSI API. It covers
 * existence tests, folder listing, short and long path forms, temporary and program folders, error
 * text, and file copy, rename, removal and times. The existence, listing and path-form queries
 * reset the thread's last error to 0 when a lookup fails, so a later GetLastError check sees no
 * leftover code. The functions that change files return 0 or the GetLastError code, through Err.
 * Hidden and system entries count as absent, and folders never count as files.
 */
#include <windows.h>

#include <vector>

#include "files.h"
#include "paths.h"
#include "program_path.h"
#include "path_text.h"

namespace imagekit {

namespace {

std::string Str(std::string_view s) { return std::string(s); }

// An entry with any of these attributes is not taken as an ordinary visible file by PathExists.
constexpr DWORD kNotNormal = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;

// Calls f on each entry of the listing of `pattern` until it returns true.
template <typename F>
bool AnyEntry(const std::string& pattern, F&& f) {
  // Also used with wildcard patterns, since FindFirstFileA accepts '*' and '?' in the last
  // component. The handle is closed and the last error cleared whether or not an entry matched.
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(pattern.c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) {
    SetLastError(0);
    return false;
  }
  bool found = false;
  do {
    if (f(fd)) {
      found = true;
      break;
    }
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  SetLastError(0);
  return found;
}

// Turns a BOOL result into 0, or into the code GetLastError holds right after the failing call.
int Err(BOOL ok) { return ok ? 0 : static_cast<int>(GetLastError()); }

}  // namespace

bool PathExists(std::string_view path) {
  std::string p(path);
  if (kit::EndsWithSeparator(p, "\\")) p.pop_back();  // "表" ends in 0x5C: no separator
  if (p.empty()) return false;
  // The first matching entry with no directory, hidden or system attribute answers true. "pic.hpg"
  // and "*.hpg" both work, and a hidden match is passed over in favour of any later visible one.
  return AnyEntry(p, [](const WIN32_FIND_DATAA& fd) { return (fd.dwFileAttributes & kNotNormal) == 0; });
}

bool DirExists(std::string_view folder) {
  if (folder.empty()) return false;
  // A folder opens a listing of its entries. A file or a missing path makes FindFirstFileA fail,
  // which gives false.
  return AnyEntry(AddDirSep(folder) + "*.*", [](const WIN32_FIND_DATAA&) { return true; });
}

// Rebuilds the path one component at a time. A drive prefix such as "C:" or "C:\" is copied first.
// Each component is then looked up under the part built so far and replaced by the name the
// listing returns, which is the long name in its stored case. Empty, "." and ".." components are
// copied as they are. Any component that cannot be found makes the whole result empty.
std::string LongPathOf(std::string_view path) {
  std::string p(path);
  size_t pos = 0;
  std::string out;
  if (p.size() >= 2 && p[1] == ':') {
    pos = 2;
    out = p.substr(0, 2);
    if (p.size() > 2 && p[2] == '\\') {
      out += '\\';
      pos = 3;
    }
  }
  while (pos < p.size()) {
    // Component ends come from FindDirSep. The double-byte folder test expects them never to fall
    // inside a two-byte character.
    size_t end = FindDirSep(p, pos);
    std::string comp = p.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (!comp.empty() && comp != "." && comp != "..") {
      WIN32_FIND_DATAA fd;
      HANDLE h = FindFirstFileA((out + comp).c_str(), &fd);
      if (h == INVALID_HANDLE_VALUE) {
        SetLastError(0);
        return {};
      }
      FindClose(h);
      out += fd.cFileName;
    } else {
      out += comp;
    }
    if (end == std::string::npos) break;
    out += '\\';
    pos = end + 1;
  }
  return out;
}

std::string ShortPathOf(std::string_view path) {
  char buf[300];
  std::string p(path);
  DWORD n = GetShortPathNameA(p.c_str(), buf, sizeof buf);
  // When the buffer is too small, n is the size needed, so n >= sizeof buf means the short form
  // did not fit. That case and a path the system cannot find both fall back to AddQuotesToFN.
  if (n == 0 || n >= sizeof buf) {
    SetLastError(0);
    return AddQuotesToFN(path);
  }
  return std::string(buf);
}

std::string TempFolder() {
  char buf[512];
  DWORD n = GetTempPathA(sizeof buf, buf);
  // GetTempPathA returns the length it needs when the buffer is too small, so that case and
  // outright failure both give an empty string.
  if (n == 0 || n >= sizeof buf) return {};
  return std::string(buf);
}

std::string ProgramFolder() { return FolderOf(kit::ProgramPath()); }

char NativeSeparator() { return '\\'; }

bool ListFolder(std::string_view folder, const std::function<void(std::string_view name, bool is_folder)>& each) {
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(JoinPath(folder, "*").c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) {
    // A listing with no entries at all reports ERROR_FILE_NOT_FOUND and counts as an empty folder.
    // Any other failure, such as a missing folder, returns false.
    bool empty = GetLastError() == ERROR_FILE_NOT_FOUND;
    SetLastError(0);
    return empty;
  }
  do {
    std::string_view name = fd.cFileName;
    // The "." and ".." entries are skipped, as is anything with the hidden or system attribute.
    if (name == "." || name == ".." || (fd.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM))) continue;
    each(name, (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
  } while (FindNextFileA(h, &fd));
  FindClose(h);
  SetLastError(0);
  return true;
}

// Sharing, lock and write-protect failures are counted as permission denied, along with access
// denied.
bool IsPermissionDenied(int error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
         error == ERROR_WRITE_PROTECT;
}

std::string SystemErrorText(int error) {
  char* buf = nullptr;
  DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<char*>(&buf), 0, nullptr);
  // FormatMessageA allocates the buffer itself and returns the text's length. The text usually
  // ends in a line break, which the loop below trims.
  std::string text = n && buf ? std::string(buf, n) : std::string();
  if (buf) LocalFree(buf);
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
  // A code with no system text falls back to Trimmed(error).
  return text.empty() ? Trimmed(error) : text;
}

int RemoveFile(std::string_view path) { return Err(DeleteFileA(Str(path).c_str())); }

int RenameFile(std::string_view from, std::string_view to) {
  // MoveFileA fails when `to` exists, so this never replaces a file, in line with the POSIX EEXIST
  // check.
  return Err(MoveFileA(Str(from).c_str(), Str(to).c_str()));
}

int CopyFileOver(std::string_view from, std::string_view to) {
  // FALSE lets CopyFileA overwrite an existing `to`.
  return Err(CopyFileA(Str(from).c_str(), Str(to).c_str(), FALSE));
}

// Stores the FILETIME as one 64-bit count of 100-nanosecond units, with the high word shifted up
// by 32 and the low word or'ed in. The values compare only with others from this function.
bool FileWriteTime(std::string_view path, int64_t* time) {
  WIN32_FILE_ATTRIBUTE_DATA a;
  if (!GetFileAttributesExA(Str(path).c_str(), GetFileExInfoStandard, &a)) {
    SetLastError(0);
    return false;
  }
  *time = (static_cast<int64_t>(a.ftLastWriteTime.dwHighDateTime) << 32) | a.ftLastWriteTime.dwLowDateTime;
  return true;
}

int FileDateNumber(std::string_view path) {
  WIN32_FILE_ATTRIBUTE_DATA a;
  if (!GetFileAttributesExA(Str(path).c_str(), GetFileExInfoStandard, &a)) {
    SetLastError(0);
    return 0;
  }
  FILETIME local;
  SYSTEMTIME st;
  // The stored UTC write time is converted to local time before the date is taken, which gives the
  // same YYYYMMDD as on POSIX.
  if (!FileTimeToLocalFileTime(&a.ftLastWriteTime, &local) || !FileTimeToSystemTime(&local, &st)) return 0;
  return st.wYear * 10000 + st.wMonth * 100 + st.wDay;
}

int SetFileLocalTime(std::string_view path, int year, int month, int day, int hour, int minute) {
  SYSTEMTIME st = {};
  st.wYear = static_cast<WORD>(year);
  st.wMonth = static_cast<WORD>(month);
  st.wDay = static_cast<WORD>(day);
  st.wHour = static_cast<WORD>(hour);
  st.wMinute = static_cast<WORD>(minute);
  FILETIME local, utc;
  // The given local time is converted to UTC, the form in which file times are stored.
  if (!SystemTimeToFileTime(&st, &local) || !LocalFileTimeToFileTime(&local, &utc)) return static_cast<int>(GetLastError());
  HANDLE h = CreateFileA(Str(path).c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return static_cast<int>(GetLastError());
  // Only the last-write time is set. The creation and access times are passed as null and stay as
  // they are.
  int err = Err(SetFileTime(h, nullptr, nullptr, &utc));
  CloseHandle(h);
  return err;
}

}  // namespace imagekit
