/*
 * Decodes the first frame of an image file through WIC into 32-bit 0x00RRGGBB pixels, rows
 * top-down, and turns such a picture into a DIB section. DecodePicture creates the factory,
 * decoder, frame and format converter in turn, each held in a Com wrapper that releases it on
 * every return path. Before converting, it reads the file's own bit depth through BitsOf.
 * TopDownDib32 builds the header that PictureToDib hands to CreateDIBSection; its layout matches
 * the pixel vector, so a single memcpy fills the bitmap.
 */
#include "picture_decode_win32.h"

#include <wincodec.h>

#include <cstring>
#include <limits>

namespace winkit {

namespace {

// Releases a COM pointer when it goes.
template <class T>
struct Com {
  T* p = nullptr;
  ~Com() {
    if (p) p->Release();
  }
  // Lets &wrapper be passed straight as the T** out-parameter that the COM creation calls fill.
  T** operator&() { return &p; }
  T* operator->() const { return p; }
};

// The first call measures the wide length and the second fills a string of exactly that size, with
// the bytes read in the ANSI code page. Empty input gives n == 0 and an empty wstring.
std::wstring Wide(const std::string& s) {
  int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

// Bits per pixel of a WIC pixel format, read from its component info. Returns 0 when either lookup
// fails, so a depth of 0 means unknown rather than an error.
int BitsOf(IWICImagingFactory* factory, const WICPixelFormatGUID& format) {
  Com<IWICComponentInfo> info;
  if (FAILED(factory->CreateComponentInfo(format, &info))) return 0;
  Com<IWICPixelFormatInfo> pixel;
  if (FAILED(info->QueryInterface(IID_IWICPixelFormatInfo, reinterpret_cast<void**>(&pixel)))) return 0;
  UINT bits = 0;
  pixel->GetBitsPerPixel(&bits);
  return static_cast<int>(bits);
}

}  // namespace

// *out is reset first, so any false return leaves an empty picture with width 0.
bool DecodePicture(const std::string& path, DecodedPicture* out) {
  *out = DecodedPicture();
  Com<IWICImagingFactory> factory;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                              reinterpret_cast<void**>(&factory))))
    return false;
  Com<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromFilename(Wide(path).c_str(), nullptr, GENERIC_READ,
                                                WICDecodeMetadataCacheOnDemand, &decoder)))
    return false;
  Com<IWICBitmapFrameDecode> frame;
  if (FAILED(decoder->GetFrame(0, &frame))) return false;
  UINT w = 0, h = 0;
  // A frame of zero width or height counts as a failure too.
  if (FAILED(frame->GetSize(&w, &h)) || w == 0 || h == 0) return false;
  // Keeps the byte count of one picture within what a DIB can hold.
  if (w > 32768 || h > 32768 || static_cast<uint64_t>(w) * h * 4 > std::numeric_limits<int32_t>::max()) return false;
  WICPixelFormatGUID format;
  // If the format query fails, depth is 0 but decoding goes on.
  int depth = SUCCEEDED(frame->GetPixelFormat(&format)) ? BitsOf(factory.p, format) : 0;
  Com<IWICFormatConverter> converter;
  if (FAILED(factory->CreateFormatConverter(&converter))) return false;
  // 32bppBGR stores each pixel as the bytes B, G, R, X. Read as a little-endian uint32_t, that is
  // 0xXXRRGGBB.
  if (FAILED(converter->Initialize(frame.p, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom)))
    return false;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  // The stride is w*4 and the buffer is pixels.size()*4 bytes; the size check above keeps both
  // within range. Example: a 37x21 picture gives a stride of 148 and 3108 bytes.
  if (FAILED(converter->CopyPixels(nullptr, w * 4, static_cast<UINT>(pixels.size() * 4),
                                   reinterpret_cast<BYTE*>(pixels.data()))))
    return false;
  // The fourth byte of 32bppBGR carries no colour, so it is masked off to give 0x00RRGGBB.
  for (uint32_t& p : pixels) p &= 0x00FFFFFF;
  out->width = static_cast<int>(w);
  out->height = static_cast<int>(h);
  out->depth = depth;
  out->pixels = std::move(pixels);
  return true;
}

// A negative height makes the DIB top-down to match the pixel order. With BI_RGB at 32 bits, the
// high byte of each pixel is unused.
BITMAPINFO TopDownDib32(int width, int height) {
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  return bi;
}

HBITMAP PictureToDib(const DecodedPicture& picture) {
  if (picture.width <= 0 || picture.height <= 0) return nullptr;
  BITMAPINFO bi = TopDownDib32(picture.width, picture.height);
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  // Copies pixels.size()*4 bytes, which equals width*height*4 for a picture from DecodePicture. A
  // failed CreateDIBSection returns null.
  if (bmp && bits) std::memcpy(bits, picture.pixels.data(), picture.pixels.size() * 4);
  return bmp;
}

}  // namespace winkit
