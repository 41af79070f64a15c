// What file watching needs from the model: the folders to watch and the rescan
// of files whose last-write time advanced. The threads and change notifications
// are the window's (wnd/watcher_win32.cc).
#pragma once

#include <string>
#include <vector>

namespace sprigwell {

class TProject;

// The folders holding the project's files, each once, in the order of the files.
std::vector<std::string> WatchedFolders(const TProject& project);

// One rescanned file and what its scan said ("" when clean).
struct TRescan {
  std::string path;
  std::string message;
};

// Reads every file's last-write time; each file whose time advanced gets the new
// time and is scanned again (its declarations replaced, user-folder assignments
// kept), and the category folders are sorted. A file that cannot be read is
// skipped.
std::vector<TRescan> RescanChangedFiles(TProject& project);

}  // namespace sprigwell
