/*
 * Loads a layer's picture into pixels and stores them on the shelf. The plug-in is tried first,
 * then the system decoder except for HPG and GAO types. If both fail but the plug-in reported a
 * size, a white box of that size is used. The entry's size, depth, corner colour and shelf slot
 * come from the result, and the slot is 0 when there are no pixels.
 */
#include "picture_loader_win32.h"

#include "picture_decode_win32.h"

namespace spotsmith {

Pixels PixelsOf(HBITMAP bmp, int width, int height) {
  Pixels p(width, height);
  BITMAPINFO bi = winkit::TopDownDib32(width, height);
  HDC dc = GetDC(nullptr);
  int rows = GetDIBits(dc, bmp, 0, static_cast<UINT>(height), p.data.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, dc);
  // A partial read gives empty pixels, so the fallbacks in Load still run.
  if (rows != height) return Pixels();
  for (uint32_t& v : p.data) v &= 0x00FFFFFF;
  return p;
}

void SystemPictureLoader::Load(LayerEntry* entry) {
  Pixels pixels;
  imagekit::PluginPicture info;
  int status = -9;
  if (HBITMAP bmp = imagekit::DrawPictureWithPlugin(spi_, entry->path, &info, &status)) {
    if (status == 0) pixels = PixelsOf(bmp, info.width, info.height);
    DeleteObject(bmp);
  }
  int depth = info.depth;
  if (pixels.empty() && entry->type != "HPG" && entry->type != "GAO") {
    winkit::DecodedPicture decoded;
    if (winkit::DecodePicture(entry->path, &decoded)) {
      pixels.width = decoded.width;
      pixels.height = decoded.height;
      pixels.data = std::move(decoded.pixels);
      depth = decoded.depth;
    }
  }
  if (pixels.empty() && info.width > 0 && info.height > 0) {
    pixels = Pixels(info.width, info.height, 0xFFFFFF);  // a blank box of the picture's size
  }
  entry->width = pixels.width;
  entry->height = pixels.height;
  entry->depth = static_cast<int16_t>(depth);
  entry->corner = CornerColour(pixels);
  entry->slot = pixels.empty() ? 0 : shelf_.Put(std::move(pixels));
}

}  // namespace spotsmith
