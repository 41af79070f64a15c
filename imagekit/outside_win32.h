// The Windows side of the outside components: drawing through the picture
// plug-in, transparent drawing, the presence mutex and the maker's web page.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "prompt.h"
#include "single_instance_win32.h"

namespace imagekit {

struct PluginPicture {
  int width = 0;
  int height = 0;
  int depth = 0;  // colour depth the plug-in reports
};

// The picture plug-in, loaded by name on the first call, so the normal library
// search finds the copy beside the program first.
class cSPI {
 public:
  explicit cSPI(std::string library = "lumet.spi") : library_(std::move(library)) {}
  ~cSPI();
  cSPI(const cSPI&) = delete;
  cSPI& operator=(const cSPI&) = delete;

  // GetPictureInfo: 0 and the size and depth, or -9.
  int GetInfo(const std::string& path, PluginPicture* info);
  // GetPicture, then the rows go to dc at (0, 0) (all rows, RGB colour table);
  // the plug-in's memory is freed. 0 when the transfer succeeded, -9 otherwise.
  int SDrawPic(const std::string& path, HDC dc, PluginPicture* info);

 private:
  bool Load();
  std::string library_;
  HMODULE module_ = nullptr;
  void* get_info_ = nullptr;
  void* get_picture_ = nullptr;
};

// Decodes a picture into a new 24-bit bitmap of its size (white where the
// decode failed). Returns the bitmap (the caller deletes it) or null when even
// the size is unknown; *status is SDrawPic's.
HBITMAP DrawPictureWithPlugin(cSPI& spi, const std::string& path, PluginPicture* info, int* status);

// Draws w x h pixels of src at (x, y) on dest; pixels of exactly `transparent`
// leave dest visible (a one-bit mask: dest AND mask, src AND NOT mask, XOR).
// The mask is also ANDed into `cover` at (x, y) (a picture that records which
// pixels layers cover: black = covered), when cover is not null. An opaque layer
// is copied whole and its rectangle blackened in `cover`.
void DrawTransparent(HDC dest, int x, int y, int w, int h, HDC src, COLORREF transparent, HDC cover, bool opaque);

// A named mutex that tells other copies of the program that one is running
// (winkit::SingleInstance, with the offset editor's name and its -1/0 answer).
class PresenceMutex {
 public:
  PresenceMutex() = default;
  PresenceMutex(const PresenceMutex&) = delete;
  PresenceMutex& operator=(const PresenceMutex&) = delete;
  // -1 when the mutex already exists (another copy runs), else 0 and it is kept.
  int Create(const char* name = "TSpotsmithWndMutex");
  void Release();

 private:
  std::optional<winkit::SingleInstance> instance_;
};

// Opens a document with the shell ("open", no parameters, shown normally);
// returns the shell's result (above 32 is success).
using ShellOpener = std::function<INT_PTR(HWND owner, const std::string& path, const std::string& folder)>;
INT_PTR ShellOpen(HWND owner, const std::string& path, const std::string& folder);

// Writes program_folder\VENDOR.URL for the address and opens it. An empty
// address does nothing. Writing errors are ignored; a shell result of 0 tells
// "メモリまたはリソースが足りません。".
void OpenMakerPage(HWND owner, const std::string& program_folder, const std::string& address, kit::Prompt& prompt,
                   const ShellOpener& open = ShellOpen);

}  // namespace imagekit
