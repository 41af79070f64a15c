/*
 * Lists a folder with readdir and stat, giving each entry its kind, size, last-write time in UTC
 * to the minute and, for folders, the device and inode pair that WalkTrail compares to stop link
 * loops.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <ctime>

#include "folder.h"

namespace fetmaker {

bool ListFolder(const std::string& folder, const std::function<void(const Entry&)>& each) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return false;
  while (const dirent* d = ::readdir(dir)) {
    Entry e;
    e.name = d->d_name;
    struct stat st {};
    const std::string path = JoinPath(folder, e.name);
    // stat follows links; when that fails, as for a dangling link, lstat describes the link
    // itself; an entry neither can stat is skipped.
    if (::stat(path.c_str(), &st) != 0 && ::lstat(path.c_str(), &st) != 0) continue;
    e.is_folder = S_ISDIR(st.st_mode);
    e.size = e.is_folder ? 0 : static_cast<std::uint64_t>(st.st_size);
    std::tm tm {};
    const std::time_t t = st.st_mtime;
    ::gmtime_r(&t, &tm);
    // struct tm counts years from 1900 and months from 0.
    e.year = tm.tm_year + 1900;
    e.month = tm.tm_mon + 1;
    e.day = tm.tm_mday;
    e.hour = tm.tm_hour;
    e.minute = tm.tm_min;
    if (e.is_folder) e.id = FolderIdentity(st.st_dev, st.st_ino);
    each(e);
  }
  ::closedir(dir);
  return true;
}

std::optional<FolderIdentity> IdentityOf(const std::string& folder) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return std::nullopt;
  return FolderIdentity(st.st_dev, st.st_ino);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  // A folder that already ends in '/' gets no second separator.
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace fetmaker
