// Decoding BMP, PNG, JPEG and GIF files through the system image codecs (WIC).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace winkit {

struct DecodedPicture {
  int width = 0;
  int height = 0;
  int depth = 0;                 // bits per pixel of the file's own format
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows top-down
};

// The first frame of the file (a path in the ANSI code page). false when no
// system codec reads it. COM must be initialised on the calling thread.
bool DecodePicture(const std::string& path, DecodedPicture* out);

// The header of a 32-bit top-down DIB of that size.
BITMAPINFO TopDownDib32(int width, int height);

// A 32-bit top-down DIB section of the picture; the caller deletes it.
HBITMAP PictureToDib(const DecodedPicture& picture);

}  // namespace winkit
