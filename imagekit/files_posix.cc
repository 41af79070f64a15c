/*
 * Answers the library's file questions with POSIX calls: whether ordinary files and folders exist,
 * what a folder holds, where the temporary and program folders are, and what an error number
 * means. It also copies, renames and removes files and reads and sets their times. Paths need no
 * conversion here, so LongPathOf and ShortPathOf hand back a path that stat finds. The functions
 * that change files return 0 or an errno value. The existence tests return false on any failure
 * rather than reporting it. PathExists and ListFolder both treat names beginning with '.' as
 * absent.
 */
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "files.h"
#include "path_text.h"
#include "paths.h"
#include "program_path.h"

namespace imagekit {

namespace {

std::string Str(std::string_view s) { return std::string(s); }

// True only when stat succeeds and the target, after symbolic links are followed, is a regular
// file. Folders, devices and missing paths all give false.
bool IsOrdinaryFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

// Splits the path at the last '/' into folder and name. A name without '*' or '?' is checked
// directly. Otherwise the folder is read, the name is used as an fnmatch pattern, and the first
// matching ordinary file answers true. For "/d/p*.hpg" the folder is "/d/" and the pattern is
// "p*.hpg".
bool PathExists(std::string_view path) {
  std::string p(path);
  if (kit::EndsWithSeparator(p)) p.pop_back();  // "表" ends in 0x5C: no separator
  if (p.empty()) return false;
  size_t sep = p.find_last_of('/');
  std::string folder = sep == std::string::npos ? "." : p.substr(0, sep + 1);
  std::string name = sep == std::string::npos ? p : p.substr(sep + 1);
  // Only one trailing separator is removed, so a path such as "a//" still ends in '/' here and
  // leaves an empty name, which is refused.
  if (name.empty() || name[0] == '.') return false;  // hidden, "." and ".."
  if (name.find_first_of("*?") == std::string::npos) return IsOrdinaryFile(p);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  bool found = false;
  while (dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    if (fnmatch(name.c_str(), e->d_name, 0) != 0) continue;
    // When the pattern had no folder, the bare entry name is stat'ed relative to the working
    // directory instead of being prefixed with ".".
    std::string full = (sep == std::string::npos ? std::string() : folder) + e->d_name;
    if (IsOrdinaryFile(full)) {
      found = true;
      break;
    }
  }
  closedir(dir);
  return found;
}

bool DirExists(std::string_view folder) {
  struct stat st;
  std::string p(folder);
  if (p.empty()) return false;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// POSIX has no separate long form, so an existing path comes back unchanged and a missing one
// gives an empty string.
std::string LongPathOf(std::string_view path) {
  struct stat st;
  return stat(Str(path).c_str(), &st) == 0 ? Str(path) : std::string();
}

std::string ShortPathOf(std::string_view path) {
  struct stat st;
  // A missing path falls back to AddQuotesToFN, as a Windows path the system cannot shorten does.
  return stat(Str(path).c_str(), &st) == 0 ? Str(path) : AddQuotesToFN(path);
}

std::string TempFolder() {
  const char* t = std::getenv("TMPDIR");
  // An unset or empty TMPDIR falls back to "/tmp". The result always ends in '/', which the
  // TempPath test checks.
  std::string out = t && *t ? t : "/tmp";
  if (out.back() != '/') out += '/';
  return out;
}

std::string ProgramFolder() {
  const std::string exe = kit::ProgramPath();
  // When the executable's path cannot be found, the working directory "./" is returned.
  if (exe.empty()) return "./";
  return std::string(kit::FolderPart(exe, "/"));
}

char NativeSeparator() { return '/'; }

bool ListFolder(std::string_view folder, const std::function<void(std::string_view name, bool is_folder)>& each) {
  const std::string dir_path = folder.empty() ? std::string(".") : Str(folder);
  DIR* dir = opendir(dir_path.c_str());
  if (!dir) return false;
  while (dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;  // hidden, "." and ".."
    // d_type may be DT_UNKNOWN or a link type, so any other kind is resolved with stat on the
    // joined path. Entries stat cannot read are skipped, as is anything that is neither a folder
    // nor a regular file.
    bool is_folder = e->d_type == DT_DIR;
    if (e->d_type != DT_DIR && e->d_type != DT_REG) {
      struct stat st;
      if (stat(JoinPath(dir_path, e->d_name).c_str(), &st) != 0) continue;
      if (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)) continue;
      is_folder = S_ISDIR(st.st_mode);
    }
    each(e->d_name, is_folder);
  }
  closedir(dir);
  return true;
}

bool IsPermissionDenied(int error) { return error == EACCES || error == EPERM || error == EROFS; }

std::string SystemErrorText(int error) { return std::strerror(error); }

int RemoveFile(std::string_view path) { return unlink(Str(path).c_str()) == 0 ? 0 : errno; }

int RenameFile(std::string_view from, std::string_view to) {
  std::string t(to);
  struct stat st;
  // rename would replace an existing target, so any entry at `to` makes this return EEXIST without
  // touching either file. Because lstat does not follow links, even a dangling symbolic link
  // counts.
  if (lstat(t.c_str(), &st) == 0) return EEXIST;
  return rename(Str(from).c_str(), t.c_str()) == 0 ? 0 : errno;
}

int CopyFileOver(std::string_view from, std::string_view to) {
  FILE* in = std::fopen(Str(from).c_str(), "rb");
  if (!in) return errno;
  // The copy is written under `to` + ".copy" and renamed over `to` only after every byte is
  // written and both streams close. A failed copy therefore leaves `to` as it was, and the partial
  // file is unlinked.
  std::string tmp = Str(to) + ".copy";
  FILE* out = std::fopen(tmp.c_str(), "wb");
  if (!out) {
    int e = errno;
    std::fclose(in);
    return e;
  }
  char buf[65536];
  int err = 0;
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) {
    if (std::fwrite(buf, 1, n, out) != n) {
      // fwrite need not set errno, so EIO is returned when errno is 0.
      err = errno ? errno : EIO;
      break;
    }
  }
  if (!err && std::ferror(in)) err = EIO;
  std::fclose(in);
  if (std::fclose(out) != 0 && !err) err = errno;
  if (!err && rename(tmp.c_str(), Str(to).c_str()) != 0) err = errno;
  if (err) unlink(tmp.c_str());
  return err;
}

// Stores the modification time as nanoseconds since the epoch: seconds × 1000000000 + nanoseconds.
// The values compare only with others from this function.
bool FileWriteTime(std::string_view path, int64_t* time) {
  struct stat st;
  if (stat(Str(path).c_str(), &st) != 0) return false;
  *time = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

int FileDateNumber(std::string_view path) {
  struct stat st;
  if (stat(Str(path).c_str(), &st) != 0) return 0;
  struct tm tm;
  time_t t = st.st_mtime;
  if (!localtime_r(&t, &tm)) return 0;
  // Packs the local date as YYYYMMDD. For example, 26 April 2001 gives 2001 × 10000 + 4 × 100 + 26
  // = 20010426. A result of 0 means the file could not be read.
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

int SetFileLocalTime(std::string_view path, int year, int month, int day, int hour, int minute) {
  struct tm tm = {};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  // -1 lets mktime decide from the time zone whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  time_t t = mktime(&tm);
  if (t == -1) return EINVAL;
  // Access and modification time both get the same whole second, with no fraction.
  struct timespec ts[2] = {{t, 0}, {t, 0}};
  return utimensat(AT_FDCWD, Str(path).c_str(), ts, 0) == 0 ? 0 : errno;
}

}  // namespace imagekit
