/*
 * Holds a named mutex for the object's lifetime and records whether it already existed.
 */
#include "single_instance_win32.h"

namespace winkit {

SingleInstance::SingleInstance(const char* name) {
  mutex_ = CreateMutexA(nullptr, FALSE, name);
  // A failed create counts as no other copy running.
  another_ = mutex_ != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
}

SingleInstance::~SingleInstance() {
  if (mutex_ != nullptr) CloseHandle(mutex_);
}

}  // namespace winkit
