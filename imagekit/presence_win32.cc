#include "outside_win32.h"

namespace imagekit {

int PresenceMutex::Create(const char* name) {
  Release();
  HANDLE other = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, name);
  if (other) {
    ReleaseMutex(other);
    CloseHandle(other);
    return -1;
  }
  handle_ = CreateMutexA(nullptr, FALSE, name);
  return 0;
}

void PresenceMutex::Release() {
  if (!handle_) return;
  ReleaseMutex(handle_);
  CloseHandle(handle_);
  handle_ = nullptr;
}

}  // namespace imagekit
