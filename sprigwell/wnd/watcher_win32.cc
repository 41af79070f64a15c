/*
 * Watches folders for last-write changes and posts a message to a window for each change. The
 * watch thread rebuilds its wait list whenever SetFolders changes the list. It keeps each folder's
 * change handle open across rebuilds, closes the handles of dropped folders, and spreads the
 * handles over Group threads of up to 63. Groups signal one shared changed event, which the watch
 * thread turns into a posted message before blocking until Done or stop, so only one change is
 * outstanding at a time. Destruction sets the stop event and joins the thread, which stops its
 * groups first.
 */
#include "watcher_win32.h"

#include <algorithm>
#include <map>
#include <memory>

#include "path_text.h"

namespace sprigwell {
namespace {

constexpr std::size_t kPerGroup = MAXIMUM_WAIT_OBJECTS - 1;  // and the group's stop event

// "C:\dir\" -> "C:\dir"; a drive's root keeps its separator.
std::string WithoutSeparator(std::string folder) {
  // "C:\" has size 3 and so keeps its separator.
  if (folder.size() > 3 && kit::EndsWithSeparator(folder)) folder.pop_back();
  return folder;
}

}  // namespace

// Up to 63 change handles waited for by one thread; a signalled handle is
// re-armed and reported through the shared changed event. The handles stay the
// watcher's, kept from one wait list to the next while their folder is listed.
class ProjectWatcher::Group {
 public:
  Group(std::vector<HANDLE> handles, HANDLE stop, HANDLE changed)
      : handles_(std::move(handles)), stop_(stop), changed_(changed) {
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
  }
  ~Group() {
    if (thread_) {
      WaitForSingleObject(thread_, INFINITE);
      CloseHandle(thread_);
    }
  }

 private:
  static DWORD WINAPI Run(void* self) {
    static_cast<Group*>(self)->Loop();
    return 0;
  }
  // Slot 0 is the stop event, so each change handle sits one place after its index in handles_.
  void Loop() {
    std::vector<HANDLE> wait{stop_};
    wait.insert(wait.end(), handles_.begin(), handles_.end());
    for (;;) {
      const DWORD r = WaitForMultipleObjects(static_cast<DWORD>(wait.size()), wait.data(), FALSE, INFINITE);
      // Stop, a failed wait, and an abandoned or out-of-range result all end the thread.
      if (r == WAIT_OBJECT_0 || r < WAIT_OBJECT_0 || r >= WAIT_OBJECT_0 + wait.size()) return;
      const std::size_t i = r - WAIT_OBJECT_0;
      // A handle that cannot be re-armed leaves this thread's list but stays open in the watcher's
      // map; its change is still reported.
      if (!FindNextChangeNotification(wait[i])) wait.erase(wait.begin() + static_cast<std::ptrdiff_t>(i));
      SetEvent(changed_);
    }
  }

  std::vector<HANDLE> handles_;
  HANDLE stop_;
  HANDLE changed_;
  HANDLE thread_ = nullptr;
};

ProjectWatcher::ProjectWatcher(HWND window, UINT message, WPARAM serial)
    : window_(window),
      message_(message),
      serial_(serial),
      stop_(CreateEventA(nullptr, TRUE, FALSE, nullptr)),
      list_changed_(CreateEventA(nullptr, FALSE, FALSE, nullptr)),
      changed_(CreateEventA(nullptr, FALSE, FALSE, nullptr)),
      done_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {
  thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
}

ProjectWatcher::~ProjectWatcher() {
  SetEvent(stop_);
  if (thread_) {
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
  }
  for (HANDLE h : {stop_, list_changed_, changed_, done_}) CloseHandle(h);
}

void ProjectWatcher::SetFolders(std::vector<std::string> folders) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // An equal list sets no event and causes no rebuild.
    if (folders == folders_) return;
    folders_ = std::move(folders);
  }
  SetEvent(list_changed_);
}

std::size_t ProjectWatcher::watched() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return watched_;
}

DWORD WINAPI ProjectWatcher::Run(void* self) {
  static_cast<ProjectWatcher*>(self)->Loop();
  return 0;
}

void ProjectWatcher::Loop() {
  // A folder whose notification could not be made stays mapped to null and is not retried while it
  // remains listed.
  std::map<std::string, HANDLE> open;  // by folder; null when it cannot be watched
  bool stop = false;
  while (!stop) {
    std::vector<std::string> folders;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      folders = folders_;
    }
    // Folders no longer listed have their handle closed here, before the new groups start.
    for (auto it = open.begin(); it != open.end();) {
      if (std::find(folders.begin(), folders.end(), it->first) != folders.end()) {
        ++it;
        continue;
      }
      if (it->second) FindCloseChangeNotification(it->second);
      it = open.erase(it);
    }
    // The groups of this wait list stop with their own event when it is rebuilt.
    HANDLE group_stop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::vector<std::unique_ptr<Group>> groups;
    std::vector<HANDLE> handles;
    std::size_t watched = 0;
    for (const std::string& folder : folders) {
      auto [it, added] = open.try_emplace(folder, nullptr);
      if (added) {
        HANDLE h = FindFirstChangeNotificationA(WithoutSeparator(folder).c_str(), FALSE, FILE_NOTIFY_CHANGE_LAST_WRITE);
        it->second = h == INVALID_HANDLE_VALUE ? nullptr : h;
      }
      if (!it->second) continue;
      ++watched;
      handles.push_back(it->second);
      // Example: with 70 watchable folders, 63 handles go to one group and the remaining 7 to a
      // second.
      if (handles.size() == kPerGroup) {
        groups.push_back(std::make_unique<Group>(std::move(handles), group_stop, changed_));
        handles.clear();
      }
    }
    if (!handles.empty()) groups.push_back(std::make_unique<Group>(std::move(handles), group_stop, changed_));
    {
      std::lock_guard<std::mutex> lock(mutex_);
      watched_ = watched;
    }
    bool rebuild = false;
    while (!rebuild && !stop) {
      HANDLE wait[] = {stop_, list_changed_, changed_};
      const DWORD r = WaitForMultipleObjects(3, wait, FALSE, INFINITE);
      if (r == WAIT_OBJECT_0 + 1) {
        rebuild = true;
      } else if (r == WAIT_OBJECT_0 + 2) {
        // If the post fails, the change is dropped and the loop goes back to waiting.
        if (!PostMessageA(window_, message_, serial_, 0)) continue;
        HANDLE answer[] = {stop_, done_};
        // Only Done keeps the thread going; stop or a failed wait ends it.
        stop = WaitForMultipleObjects(2, answer, FALSE, INFINITE) != WAIT_OBJECT_0 + 1;
      } else {
        stop = true;
      }
    }
    // Group destructors join threads that return only once group_stop is set, so it must be
    // signalled before the groups are cleared.
    SetEvent(group_stop);
    groups.clear();
    CloseHandle(group_stop);
  }
  // On exit, every handle still open is closed.
  for (auto& [folder, h] : open) {
    if (h) FindCloseChangeNotification(h);
  }
}

}  // namespace sprigwell
