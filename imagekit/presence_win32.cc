/*
 * Keeps at most one named presence object; Create drops any held one and returns -1, keeping none,
 * when another is already running.
 */
#include "outside_win32.h"

namespace imagekit {

int PresenceMutex::Create(const char* name) {
  Release();
  instance_.emplace(name);
  if (instance_->another_running()) {
    instance_.reset();
    return -1;
  }
  return 0;
}

void PresenceMutex::Release() { instance_.reset(); }

}  // namespace imagekit
