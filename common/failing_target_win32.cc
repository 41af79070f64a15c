/*
 * The Windows way of making a target unwritable. A folder under the temporary path holds the
 * target, and Fail either marks the file read-only or opens it without sharing; a full disk is
 * reported as unavailable. Listing undoes either state so the files can be read, and the
 * destructor removes the folder.
 */
#include <windows.h>

#include <filesystem>

#include "failing_target.h"

namespace kit::testing {

struct FailingTarget::Impl {
  std::string root;
  HANDLE held = INVALID_HANDLE_VALUE;
  bool read_only = false;
};

std::vector<WriteFailure> PlatformWriteFailures() {
  return {WriteFailure::kReadOnly, WriteFailure::kHeldOpen, WriteFailure::kMissingFolder};
}

FailingTarget::FailingTarget(WriteFailure failure, const std::string& name, const std::string& old_content,
                             const Files& beside, bool later)
    : impl_(new Impl), failure_(failure) {
  char temp[MAX_PATH];
  char folder[MAX_PATH];
  // GetTempFileNameA creates an empty file with a unique name. Deleting that file and making a
  // folder of the same name gives a fresh folder.
  if (!GetTempPathA(MAX_PATH, temp) || !GetTempFileNameA(temp, "kft", 0, folder) || !DeleteFileA(folder) ||
      !CreateDirectoryA(folder, nullptr)) {
    unavailable_ = "no temporary folder: error " + std::to_string(GetLastError());
    return;
  }
  impl_->root = folder;
  Populate(impl_->root, '\\', name, old_content, beside, later);
}

void FailingTarget::Fail() {
  if (!unavailable_.empty()) return;
  switch (failure_) {
    case WriteFailure::kReadOnly:
      impl_->read_only = SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_READONLY) != 0;
      if (!impl_->read_only) unavailable_ = "no read-only file: error " + std::to_string(GetLastError());
      break;
    case WriteFailure::kHeldOpen:
      // Another handle without sharing, as another program would hold it.
      impl_->held = CreateFileA(path_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
      if (impl_->held == INVALID_HANDLE_VALUE) unavailable_ = "cannot hold the file: error " + std::to_string(GetLastError());
      break;
    case WriteFailure::kFullDisk:
      unavailable_ = "no full disk can be made here";
      break;
    case WriteFailure::kMissingFolder:
      break;
  }
}

std::string FailingTarget::Listing() {
  if (impl_->held != INVALID_HANDLE_VALUE) {
    CloseHandle(impl_->held);
    impl_->held = INVALID_HANDLE_VALUE;
  }
  if (impl_->read_only) {
    // Clearing the read-only attribute turns the target back into an ordinary file before it is
    // listed and removed.
    SetFileAttributesA(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
    impl_->read_only = false;
  }
  return ListFiles(impl_->root, "");
}

FailingTarget::~FailingTarget() {
  Listing();
  if (!impl_->root.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(impl_->root, ec);
  }
  delete impl_;
}

}  // namespace kit::testing
