/*
 * Opens an archive path on Windows as an ArchiveSource and reads exact byte ranges from it.
 * OpenArchive keeps only disk files and records their size at open time. Win32Archive owns the
 * handle. Each ReadAt first seeks the handle's file position and then reads sequentially from
 * there, so that position is state shared by every read on the object.
 */
#include <windows.h>

#include "archive_file.h"

namespace voxsplit {
namespace {

class Win32Archive : public ArchiveSource {
 public:
  Win32Archive(HANDLE file, uint64_t size) : file_(file), size_(size) {}
  ~Win32Archive() override { CloseHandle(file_); }
  uint64_t Size() const override { return size_; }

  bool ReadAt(uint64_t offset, void* dst, std::size_t n) override {
    // Same overflow-free bounds test as the POSIX reader: offset is checked first, so size_ -
    // offset cannot wrap.
    if (offset > size_ || n > size_ - offset) return false;
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    if (!SetFilePointerEx(file_, at, nullptr, FILE_BEGIN)) return false;
    auto* p = static_cast<char*>(dst);
    while (n > 0) {
      // ReadFile takes a DWORD count, so larger requests are split into chunks of at most
      // 0x40000000 bytes; ReadFile advances the file position after each chunk.
      const DWORD chunk = n > 0x40000000 ? 0x40000000 : static_cast<DWORD>(n);
      DWORD got = 0;
      // A zero-byte successful read means end of file before n bytes and fails the whole read.
      if (!ReadFile(file_, p, chunk, &got, nullptr) || got == 0) return false;
      p += got;
      n -= got;
    }
    return true;
  }

 private:
  HANDLE file_;
  uint64_t size_;
};

}  // namespace

std::unique_ptr<ArchiveSource> OpenArchive(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  LARGE_INTEGER size;
  // Only FILE_TYPE_DISK is accepted, which rejects pipes and character devices before any size is
  // taken.
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &size)) {
    CloseHandle(file);
    return nullptr;
  }
  return std::make_unique<Win32Archive>(file, static_cast<uint64_t>(size.QuadPart));
}

}  // namespace voxsplit
