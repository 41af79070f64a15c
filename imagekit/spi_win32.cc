/*
 * Wraps an image plug-in library. Load loads it once and looks up its two entry points; GetInfo
 * reads a picture's size and depth through the first, and SDrawPic draws the pixels onto a device
 * context through the second. DrawPictureWithPlugin combines them: it makes a white 24-bit DIB
 * section of the picture's size and draws into it. Every failure is reported as -9.
 */
#include "outside_win32.h"

#include "spi_win32.h"

namespace imagekit {

cSPI::~cSPI() {
  if (module_) FreeLibrary(module_);
}

bool cSPI::Load() {
  // Once both entry points are found, later calls reuse them without touching the library.
  if (get_info_ && get_picture_) return true;
  // A module that was loaded but lacked an entry point is not loaded again; only its entry points
  // are looked up again.
  if (!module_) module_ = LoadLibraryA(library_.c_str());
  if (!module_) return false;
  get_info_ = reinterpret_cast<void*>(GetProcAddress(module_, winkit::spi::kGetPictureInfo));
  get_picture_ = reinterpret_cast<void*>(GetProcAddress(module_, winkit::spi::kGetPicture));
  return get_info_ && get_picture_;
}

int cSPI::GetInfo(const std::string& path, PluginPicture* info) {
  *info = PluginPicture();
  if (!Load()) return -9;
  winkit::spi::PictureInfo si = {};
  if (reinterpret_cast<winkit::spi::GetPictureInfoFn>(get_info_)(path.c_str(), 0, 0, &si) != 0) return -9;
  // Only the size and depth are kept, so the plug-in's info handle is freed at once.
  if (si.hInfo) LocalFree(si.hInfo);
  // A picture with no width or height counts as failed, so callers never build a zero-sized
  // bitmap.
  if (si.width <= 0 || si.height <= 0) return -9;
  info->width = si.width;
  info->height = si.height;
  info->depth = si.colorDepth;
  return 0;
}

int cSPI::SDrawPic(const std::string& path, HDC dc, PluginPicture* info) {
  if (GetInfo(path, info) != 0) return -9;
  HANDLE hinfo = nullptr, hbits = nullptr;
  if (reinterpret_cast<winkit::spi::GetPictureFn>(get_picture_)(path.c_str(), 0, 0, &hinfo, &hbits, nullptr, 0) != 0) {
    if (hinfo) LocalFree(hinfo);
    if (hbits) LocalFree(hbits);
    return -9;
  }
  int status = -9;
  auto* bmi = static_cast<BITMAPINFO*>(LocalLock(hinfo));
  void* bits = LocalLock(hbits);
  if (bmi && bits) {
    // A negative height marks a top-down DIB, but the row count must be positive: -480 gives 480.
    LONG h = bmi->bmiHeader.biHeight < 0 ? -bmi->bmiHeader.biHeight : bmi->bmiHeader.biHeight;
    int rows = SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(bmi->bmiHeader.biWidth), static_cast<DWORD>(h), 0, 0,
                                 0, static_cast<UINT>(h), bits, bmi, DIB_RGB_COLORS);
    if (rows > 0) status = 0;
  }
  if (bmi) LocalUnlock(hinfo);
  if (bits) LocalUnlock(hbits);
  LocalFree(hinfo);
  LocalFree(hbits);
  return status;
}

HBITMAP DrawPictureWithPlugin(cSPI& spi, const std::string& path, PluginPicture* info, int* status) {
  *status = -9;
  if (spi.GetInfo(path, info) != 0) return nullptr;
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = info->width;
  bi.bmiHeader.biHeight = info->height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bmp) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  // Whatever the plug-in leaves undrawn stays white; the bitmap is returned even when drawing
  // fails, and the failure is reported in *status.
  PatBlt(dc, 0, 0, info->width, info->height, WHITENESS);
  *status = spi.SDrawPic(path, dc, info);
  SelectObject(dc, old);
  DeleteDC(dc);
  return bmp;
}

}  // namespace imagekit
