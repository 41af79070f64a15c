// The Susie picture plug-in (".spi") call table, declared once for the host that
// loads a plug-in (imagekit/spi_win32.cc) and the plug-in that exports it
// (tools/spi/lumet_spi.cc). Plug-ins export these names undecorated (extern "C",
// WINAPI); structures are packed to one byte.
#pragma once

#include <windows.h>

namespace winkit::spi {

#pragma pack(push, 1)
// GetPictureInfo's answer.
struct PictureInfo {
  LONG left, top;               // where the picture sits
  LONG width, height;           // pixels
  WORD x_density, y_density;    // pixel density
  SHORT colorDepth;             // bits per pixel
  HLOCAL hInfo;                 // text information (LocalFree by the host), or null
};
#pragma pack(pop)

// Return codes of the calls.
enum : int {
  kOk = 0,
  kNotImplemented = -1,
  kCancelled = 1,      // the progress callback asked to stop
  kUnknownFormat = 2,
  kBroken = 3,
  kNoMemory = 4,
  kMemoryError = 5,
  kReadError = 6,
  kInternalError = 8,
};

// flag & 7: where buf points.
enum : unsigned { kFromFile = 0, kFromMemory = 1 };

// Progress callback: nonzero asks the plug-in to stop.
using ProgressCallback = int(WINAPI*)(int num, int denom, LONG_PTR data);

// The exported calls (entry-point names as the comments say).
// "GetPluginInfo": the infono-th information text into buf; its length, 0 past the end.
using GetPluginInfoFn = int(WINAPI*)(int infono, LPSTR buf, int buflen);
// "IsSupported": nonzero when the file is a picture of the plug-in; dw is a file
// handle, or the address of the first 2 KB of the file.
using IsSupportedFn = int(WINAPI*)(LPCSTR filename, void* dw);
// "GetPictureInfo": size and depth of a picture (buf: file name from offset len,
// or memory of len bytes).
using GetPictureInfoFn = int(WINAPI*)(LPCSTR buf, LONG_PTR len, unsigned flag, PictureInfo* info);
// "GetPicture" and "GetPreview": the picture as a BITMAPINFO and its bits, each
// in moveable local memory that the host frees with LocalFree.
using GetPictureFn = int(WINAPI*)(LPCSTR buf, LONG_PTR len, unsigned flag, HANDLE* info, HANDLE* bits,
                                  FARPROC progress, LONG_PTR data);
using GetPreviewFn = GetPictureFn;

inline constexpr char kGetPluginInfo[] = "GetPluginInfo";
inline constexpr char kIsSupported[] = "IsSupported";
inline constexpr char kGetPictureInfo[] = "GetPictureInfo";
inline constexpr char kGetPicture[] = "GetPicture";
inline constexpr char kGetPreview[] = "GetPreview";

}  // namespace winkit::spi
