// A project's watch thread: change notifications on the folders of its files.
//
// Each folder is watched once, however many files it holds. The notifications
// are waited for by helper threads of at most 63 handles each, so a project of
// any size stays watched whole (one wait takes at most 64 handles). When a
// folder changes, the watch thread posts `message` (wParam: the watcher's
// serial) to the window and waits until the window calls Done() or the watcher
// is stopped; the window compares the files' times and rescans on its own
// thread, so the tree is only ever changed there.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

namespace sprigwell {

class ProjectWatcher {
 public:
  ProjectWatcher(HWND window, UINT message, WPARAM serial);
  ~ProjectWatcher();  // stops the thread and waits for it
  ProjectWatcher(const ProjectWatcher&) = delete;
  ProjectWatcher& operator=(const ProjectWatcher&) = delete;

  // The folders to watch from now on (the list-changed event).
  void SetFolders(std::vector<std::string> folders);
  // The window has handled a posted change.
  void Done() { SetEvent(done_); }
  WPARAM serial() const { return serial_; }
  // Folders the last wait list could watch (for tests).
  std::size_t watched() const;

 private:
  class Group;
  static DWORD WINAPI Run(void* self);
  void Loop();

  HWND window_;
  UINT message_;
  WPARAM serial_;
  HANDLE stop_;          // manual reset
  HANDLE list_changed_;  // auto reset
  HANDLE changed_;       // auto reset, set by the groups
  HANDLE done_;          // auto reset, set by the window
  mutable std::mutex mutex_;
  std::vector<std::string> folders_;
  std::size_t watched_ = 0;
  HANDLE thread_ = nullptr;
};

}  // namespace sprigwell
