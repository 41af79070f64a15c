#include <windows.h>

#include "folder.h"
#include "path_text.h"

namespace fetmaker {

bool ListFolder(const std::string& folder, const std::function<void(const Entry&)>& each) {
  WIN32_FIND_DATAA fd;
  HANDLE find = FindFirstFileA(JoinPath(folder, "*.*").c_str(), &fd);
  if (find == INVALID_HANDLE_VALUE) return false;
  do {
    Entry e;
    e.name = fd.cFileName;
    e.is_folder = (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    e.size = e.is_folder ? 0 : (std::uint64_t(fd.nFileSizeHigh) << 32) | fd.nFileSizeLow;
    SYSTEMTIME st;
    if (FileTimeToSystemTime(&fd.ftLastWriteTime, &st)) {
      e.year = st.wYear;
      e.month = st.wMonth;
      e.day = st.wDay;
      e.hour = st.wHour;
      e.minute = st.wMinute;
    }
    each(e);
  } while (FindNextFileA(find, &fd));
  FindClose(find);
  return true;
}

// No cheap identity here; a loop through junctions ends at the path length limit.
std::optional<FolderIdentity> IdentityOf(const std::string&) { return std::nullopt; }

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (kit::EndsWithSeparator(folder)) return folder + name;  // "表" ends in 0x5C: no separator
  return folder + "\\" + name;
}

}  // namespace fetmaker
