/*
 * Lists the distinct folders of a project's files for watching. It also rescans each file whose
 * last-write time moved past the recorded one, collecting each rescan's message.
 */
#include "watch.h"

#include <algorithm>

#include "paths.h"
#include "platform.h"
#include "tree.h"

namespace sprigwell {

std::vector<std::string> WatchedFolders(const TProject& project) {
  std::vector<std::string> folders;
  for (const TFileItem* file : project.FileItems()) {
    std::string folder = FolderOf(file->path());
    // A file with no folder part is watched in the current folder.
    if (folder.empty()) folder = ".\\";
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
  }
  return folders;
}

std::vector<TRescan> RescanChangedFiles(TProject& project) {
  std::vector<TRescan> done;
  for (TFileItem* file : project.FileItems()) {
    const std::uint64_t now = LastWriteTime(file->path());
    // A time of 0 is taken as an unreadable file and skipped; an equal or older time means no
    // change.
    if (now == 0 || now <= file->last_write()) continue;
    file->set_last_write(now);
    done.push_back(TRescan{file->path(), project.RescanFile(*file)});
  }
  return done;
}

}  // namespace sprigwell
