// File and folder tests and the few file operations the kit needs. One header,
// two platform files (files_win32.cc, files_posix.cc). Error numbers are
// GetLastError() on Windows and errno elsewhere; 0 means success.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace imagekit {

// True when an ordinary file of that name exists: one trailing separator is
// removed, then the name is looked up in its folder's listing; folders, hidden
// and system files do not count, wildcard characters act as a pattern, and any
// error counts as false.
bool PathExists(std::string_view path);

// True when the folder exists (listing of folder + "*.*" yields an entry).
bool DirExists(std::string_view folder);

// Long form of a path, each component as the folder listing spells it; empty
// when a component is not found.
std::string LongPathOf(std::string_view path);

// The system's short (8.3) form of a path; AddQuotesToFN(path) when that fails.
std::string ShortPathOf(std::string_view path);

// The system's folder for temporary files, ending in a separator.
std::string TempFolder();

// Folder of the running program, ending in a separator.
std::string ProgramFolder();

// The separator of this platform's paths ("\" on Windows, "/" elsewhere).
char NativeSeparator();

// folder + name with one separator between them (none added when the folder is
// empty or already ends in "\" or "/").
std::string JoinPath(std::string_view folder, std::string_view name);

// Calls `each` for every entry of the folder that is neither hidden nor system,
// in the order the file system lists them ("." and ".." left out; elsewhere than
// Windows a name starting with "." is hidden). False when it cannot be listed.
bool ListFolder(std::string_view folder, const std::function<void(std::string_view name, bool is_folder)>& each);

// Writes the bytes beside the file (under a temporary name of its own) and then
// puts them in its place, so a failure leaves the old file whole and no
// temporary file behind. A folder, device or read-only file is refused. 0 or
// the error number.
int WriteFileReplacing(std::string_view path, std::string_view bytes);

// Whether an error number says that access was refused.
bool IsPermissionDenied(int error);
// The system's description of an error number.
std::string SystemErrorText(int error);

// Runs `make`, which writes a new file at `path` (the converter making a GAO).
// An older file there is moved aside first and put back when no new one comes,
// so a failed run keeps it; one that cannot be moved aside (read-only, held
// open, a folder) stops before `make` runs, so it is never taken for the new one.
enum class MadeInPlace { kMade, kNotMade, kNotRun };
MadeInPlace MakeInPlaceOf(const std::string& path, const std::function<bool()>& make);

int RemoveFile(std::string_view path);
// Renames; fails when `to` exists.
int RenameFile(std::string_view from, std::string_view to);
// Copies `from` over `to`, replacing it.
int CopyFileOver(std::string_view from, std::string_view to);

// Last-write time as a number that grows with time; false when unavailable.
bool FileWriteTime(std::string_view path, int64_t* time);
// Date of the last write in local time as yyyymmdd; 0 when unavailable.
int FileDateNumber(std::string_view path);
// Sets the last-write time to the given local date and time (for tests).
int SetFileLocalTime(std::string_view path, int year, int month, int day, int hour, int minute);

}  // namespace imagekit
