// One copy of a program at a time: a named mutex, held while this object lives.
#pragma once

#include <windows.h>

namespace winkit {

class SingleInstance {
 public:
  // Creates or opens the mutex `name` (the name is visible to other programs:
  // keep it stable). Another copy runs when the mutex already existed.
  explicit SingleInstance(const char* name);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  bool another_running() const { return another_; }

 private:
  HANDLE mutex_ = nullptr;
  bool another_ = false;
};

}  // namespace winkit
