/*
 * Implements the picture type, a read-only file mapping and the decoders. DecodePicture asks only
 * the first plug-in whose IsSupported accepts the path and head bytes, converts its two local
 * blocks through PictureFromPlugin, and falls back to the system codecs when that plug-in refuses,
 * fails or yields unusable blocks. Each decoder releases the old bitmap in out only after a new
 * one exists, so a failure leaves out as it was.
 */
#include "picture_win32.h"

#include <cstdint>
#include <cstring>

#include "picture_decode_win32.h"

namespace sprigwell {

TPicture& TPicture::operator=(TPicture&& other) noexcept {
  if (this != &other) {
    // This frees this object's own bitmap; nulling other.bitmap keeps the source's destructor from
    // deleting the bitmap just taken over.
    Release();
    bitmap = other.bitmap;
    width = other.width;
    height = other.height;
    aspect = other.aspect;
    other.bitmap = nullptr;
  }
  return *this;
}

void TPicture::Release() {
  if (bitmap) DeleteObject(bitmap);
  bitmap = nullptr;
  width = height = 0;
  // PictureFromSystem never sets aspect, so it relies on this reset to 1.0.
  aspect = 1.0;
}

bool MappedFile::Open(const std::string& path) {
  // Reopening first releases the previous file; after a failed open, any handles already acquired
  // stay held until Close or the destructor runs.
  Close();
  file_ = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                      nullptr);
  if (file_ == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size{};
  // An empty file cannot be mapped, and sizes above 0x7FFFFFFF are refused.
  if (!GetFileSizeEx(file_, &size) || size.QuadPart <= 0 || size.QuadPart > 0x7FFFFFFF) return false;
  mapping_ = CreateFileMappingA(file_, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (!mapping_) return false;
  bytes_ = static_cast<const char*>(MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0));
  if (!bytes_) return false;
  size_ = static_cast<std::size_t>(size.QuadPart);
  std::memset(head_, 0, sizeof head_);
  // A 100-byte file copies 100 bytes and leaves 1948 zeros, so IsSupported can always read 2048
  // bytes.
  std::memcpy(head_, bytes_, size_ < kHeadSize ? size_ : kHeadSize);
  return true;
}

DWORD MappedFile::Close() {
  DWORD error = 0;
  // Only an unmapping failure is reported; errors from closing the handles are not.
  if (bytes_ && !UnmapViewOfFile(bytes_)) error = GetLastError();
  if (mapping_) CloseHandle(mapping_);
  if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  bytes_ = nullptr;
  mapping_ = nullptr;
  file_ = INVALID_HANDLE_VALUE;
  size_ = 0;
  return error;
}

bool PictureFromPlugin(HLOCAL info, HLOCAL bits, TPicture* out) {
  const SIZE_T info_size = LocalSize(info), bits_size = LocalSize(bits);
  auto* bmi = static_cast<const BITMAPINFO*>(LocalLock(info));
  const void* pixels = LocalLock(bits);
  bool ok = false;
  if (bmi && pixels && info_size >= sizeof(BITMAPINFOHEADER) && bmi->bmiHeader.biSize >= sizeof(BITMAPINFOHEADER) &&
      bmi->bmiHeader.biSize <= info_size) {
    const BITMAPINFOHEADER& h = bmi->bmiHeader;
    // A negative height marks top-down rows; only its magnitude is used for the checks and the
    // size.
    const std::int64_t width = h.biWidth, height = h.biHeight < 0 ? -std::int64_t{h.biHeight} : h.biHeight;
    const int depth = h.biBitCount;
    // At eight bits or fewer, a biClrUsed of zero means a full table; 8-bit then has 256 entries,
    // or 1024 bytes.
    const std::int64_t colours = depth <= 8 ? (h.biClrUsed ? h.biClrUsed : std::int64_t{1} << depth) : 0;
    // Rows are padded to four bytes: width 90 at 24 bits gives (2160+31)/32*4 = 272 bytes.
    const std::int64_t stride = (width * depth + 31) / 32 * 4;
    // Only uncompressed rows, all there, and the colour table inside the block.
    const bool sound = width > 0 && height > 0 && width <= 32767 && height <= 32767 &&
                       (depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32) &&
                       h.biCompression == BI_RGB && h.biSize + colours * 4 <= std::int64_t(info_size) &&
                       stride * height <= std::int64_t(bits_size);
    if (sound) {
      HDC screen = GetDC(nullptr);
      HBITMAP bitmap = CreateDIBitmap(screen, &h, CBM_INIT, pixels, bmi, DIB_RGB_COLORS);
      ReleaseDC(nullptr, screen);
      if (bitmap) {
        out->Release();
        out->bitmap = bitmap;
        out->width = static_cast<int>(width);
        out->height = static_cast<int>(height);
        // The aspect is set only when both resolutions are given; 2835 over 2835 gives 1.0, and
        // otherwise it stays at the 1.0 left by Release.
        if (h.biXPelsPerMeter != 0 && h.biYPelsPerMeter != 0)
          out->aspect = static_cast<double>(h.biXPelsPerMeter) / h.biYPelsPerMeter;
        ok = true;
      }
    }
  }
  // Only the blocks that were locked are unlocked; freeing them stays with the caller.
  if (bmi) LocalUnlock(info);
  if (pixels) LocalUnlock(bits);
  return ok;
}

bool DecodePicture(TPluginList& plugins, const std::string& path, const MappedFile& file, bool preview,
                   TPicture* out) {
  for (auto& plugin : plugins) {
    if (!plugin->IsSupported(path, file.head())) continue;
    HLOCAL info = nullptr, bits = nullptr;
    int answer = plugin->Decode(preview, file.bytes(), file.size(), &info, &bits);
    // A plug-in without a preview decoder still yields the full picture.
    if (preview && answer == winkit::spi::kNotImplemented)
      answer = plugin->Decode(false, file.bytes(), file.size(), &info, &bits);
    // Any other answer ends the search, so later plug-ins are never tried and the system codecs
    // decide.
    if (answer != winkit::spi::kOk) break;
    const bool ok = PictureFromPlugin(info, bits, out);
    LocalFree(info);
    LocalFree(bits);
    if (ok) return true;
    break;
  }
  return PictureFromSystem(path, out);
}

bool PictureFromSystem(const std::string& path, TPicture* out) {
  winkit::DecodedPicture decoded;
  // At least one pixel element is required for each of width*height pixels; fewer is refused.
  if (!winkit::DecodePicture(path, &decoded) || decoded.width <= 0 || decoded.height <= 0 ||
      decoded.pixels.size() < std::size_t(decoded.width) * std::size_t(decoded.height))
    return false;
  const BITMAPINFO info = winkit::TopDownDib32(decoded.width, decoded.height);
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap =
      CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, decoded.pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  if (!bitmap) return false;
  out->Release();
  out->bitmap = bitmap;
  out->width = decoded.width;
  out->height = decoded.height;
  return true;
}

}  // namespace sprigwell
