// Decoding a picture file for the tree's background and the preview: the
// plug-ins first, in list order, then the system's image codecs.
#pragma once

#include <windows.h>

#include <string>

#include "plugin_win32.h"

namespace sprigwell {

// A decoded picture: a device-dependent bitmap for the screen.
class TPicture {
 public:
  TPicture() = default;
  ~TPicture() { Release(); }
  TPicture(TPicture&& other) noexcept { *this = std::move(other); }
  TPicture& operator=(TPicture&& other) noexcept;

  void Release();
  explicit operator bool() const { return bitmap != nullptr; }

  HBITMAP bitmap = nullptr;
  int width = 0, height = 0;
  double aspect = 1.0;  // pixel aspect ratio, horizontal over vertical
};

// A file mapped read-only, with its first 2048 bytes (padded with zeros).
class MappedFile {
 public:
  static constexpr std::size_t kHeadSize = 2048;
  MappedFile() = default;
  ~MappedFile() { Close(); }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  bool Open(const std::string& path);
  // Unmaps and closes; the system error code when unmapping failed, else 0.
  DWORD Close();
  const char* bytes() const { return bytes_; }
  std::size_t size() const { return size_; }
  const char* head() const { return head_; }

 private:
  HANDLE file_ = INVALID_HANDLE_VALUE;
  HANDLE mapping_ = nullptr;
  const char* bytes_ = nullptr;
  std::size_t size_ = 0;
  char head_[kHeadSize] = {};
};

// The picture of a plug-in's two local-memory blocks (a BITMAPINFO and the
// bits); false when they do not hold a picture. The caller still frees them.
bool PictureFromPlugin(HLOCAL info, HLOCAL bits, TPicture* out);

// The picture of a file through the system's image codecs (BMP, PNG, JPEG, GIF);
// COM must be initialised on the calling thread.
bool PictureFromSystem(const std::string& path, TPicture* out);

// The first plug-in whose IsSupported accepts the file decodes it (for a preview
// GetPreview, GetPicture when the plug-in has none); when none does, the
// system's image codecs.
bool DecodePicture(TPluginList& plugins, const std::string& path, const MappedFile& file, bool preview,
                   TPicture* out);

}  // namespace sprigwell
