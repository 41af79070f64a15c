// "lumet.spi" stand-in: a Susie picture plug-in (00IN) that decodes our HPG and
// GAO test pictures and BMP, PNG and JPEG. Pictures come back as bottom-up DIBs
// in moveable local memory: 24-bit, or 32-bit for GAO.
#include <windows.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "picture.h"
#include "spi_win32.h"

namespace spi = winkit::spi;

namespace {

// The bytes named by a Susie call: a file (from `offset`) or a memory block.
bool Source(LPCSTR buf, LONG_PTR len, unsigned flag, std::string* bytes) {
  // The low three bits of flag pick the source: a memory block of len bytes at buf, or else a file
  // named by buf with len as the offset where the picture starts.
  if ((flag & 7) == spi::kFromMemory) {
    if (!buf || len < 0) return false;
    bytes->assign(buf, static_cast<size_t>(len));
    return true;
  }
  if (!buf || !standin::ReadFile(buf, bytes)) return false;
  if (len < 0 || static_cast<size_t>(len) > bytes->size()) return false;
  // Bytes before the offset are dropped; an offset equal to the file size leaves nothing, which
  // Sniff then rejects.
  bytes->erase(0, static_cast<size_t>(len));
  return true;
}

int DecodeCall(LPCSTR buf, LONG_PTR len, unsigned flag, standin::Picture* p) {
  std::string bytes, error;
  if (!Source(buf, len, flag, &bytes)) return spi::kReadError;
  // Bytes that are not recognised report an unknown format, while recognised bytes that fail to
  // decode report broken data.
  if (standin::Sniff(bytes) == standin::Format::kUnknown) return spi::kUnknownFormat;
  return standin::Decode(bytes, p, &error) ? spi::kOk : spi::kBroken;
}

int CopyText(const char* text, LPSTR buf, int buflen) {
  if (!buf || buflen <= 0) return 0;
  int n = static_cast<int>(std::strlen(text));
  // Text longer than the buffer is cut to buflen - 1 characters so the terminator fits; the return
  // value is the number of characters copied.
  if (n >= buflen) n = buflen - 1;
  std::memcpy(buf, text, static_cast<size_t>(n));
  buf[n] = '\0';
  return n;
}

}  // namespace

extern "C" {

__declspec(dllexport) int WINAPI GetPluginInfo(int infono, LPSTR buf, int buflen) {
  static const char* const kInfo[] = {"00IN", "lumet.spi stand-in (HPG, GAO, BMP, PNG, JPEG)", "*.hpg",
                                      "HPG picture", "*.gao", "GAO picture", "*.bmp;*.png;*.jpg;*.jpeg",
                                      "BMP, PNG, JPEG picture"};
  // Index 0 is the plug-in type, 1 its description, and each later pair is a file pattern and its
  // name; an index outside the eight entries returns 0.
  if (infono < 0 || infono >= static_cast<int>(sizeof kInfo / sizeof kInfo[0])) return 0;
  return CopyText(kInfo[infono], buf, buflen);
}

// dw is a file handle, or the address of the first 2 KB of the file.
__declspec(dllexport) int WINAPI IsSupported(LPCSTR filename, void* dw) {
  char head[2048] = {};
  size_t n = 0;
  // A value below 0x10000 is treated as a file handle and read from; anything higher is treated as
  // a pointer to the first 2048 bytes.
  if ((reinterpret_cast<ULONG_PTR>(dw) & ~ULONG_PTR{0xFFFF}) == 0) {
    DWORD got = 0;
    // A short file yields fewer bytes, and Sniff sees only the bytes read.
    if (!ReadFile(static_cast<HANDLE>(dw), head, sizeof head, &got, nullptr)) return 0;
    n = got;
  } else {
    std::memcpy(head, dw, sizeof head);
    n = sizeof head;
  }
  // Support is decided from the leading bytes alone; nothing is decoded.
  return standin::Sniff(std::string_view(head, n)) != standin::Format::kUnknown ? 1 : 0;
}

__declspec(dllexport) int WINAPI GetPictureInfo(LPCSTR buf, LONG_PTR len, unsigned flag, spi::PictureInfo* info) {
  if (!info) return spi::kBroken;
  standin::Picture p;
  // The whole picture is decoded just to learn its size and depth.
  int rc = DecodeCall(buf, len, flag, &p);
  if (rc != spi::kOk) return rc;
  info->left = 0;
  info->top = 0;
  info->width = p.width;
  info->height = p.height;
  info->x_density = 0;
  info->y_density = 0;
  // Reports 32 only for pictures decoded at depth 32, such as GAO or a 4-channel PNG; everything
  // else reports 24.
  info->colorDepth = static_cast<SHORT>(p.depth == 32 ? 32 : 24);
  info->hInfo = nullptr;
  return spi::kOk;
}

__declspec(dllexport) int WINAPI GetPicture(LPCSTR buf, LONG_PTR len, unsigned flag, HANDLE* pHBInfo,
                                            HANDLE* pHBm, FARPROC progress, LONG_PTR lData) {
  // Both outputs are cleared first, so the caller sees null handles after any later error.
  if (!pHBInfo || !pHBm) return spi::kBroken;
  *pHBInfo = nullptr;
  *pHBm = nullptr;
  standin::Picture p;
  int rc = DecodeCall(buf, len, flag, &p);
  if (rc != spi::kOk) return rc;
  const int bytes_pp = p.depth == 32 ? 4 : 3;
  // DIB rows are padded to 4 bytes: a width of 13 at 3 bytes a pixel needs 39 bytes, stored as 40.
  const size_t row = (static_cast<size_t>(p.width) * bytes_pp + 3) & ~size_t{3};
  // Both blocks are moveable, zero-filled local memory; on success they are handed to the caller,
  // and on failure any block already allocated is freed here.
  HLOCAL hinfo = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, sizeof(BITMAPINFOHEADER));
  HLOCAL hbits = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, row * p.height);
  if (!hinfo || !hbits) {
    if (hinfo) LocalFree(hinfo);
    if (hbits) LocalFree(hbits);
    return spi::kNoMemory;
  }
  auto* bih = static_cast<BITMAPINFOHEADER*>(LocalLock(hinfo));
  bih->biSize = sizeof *bih;
  bih->biWidth = p.width;
  // A positive height marks a bottom-up DIB, which matches the row order written below.
  bih->biHeight = p.height;
  bih->biPlanes = 1;
  bih->biBitCount = static_cast<WORD>(bytes_pp * 8);
  bih->biCompression = BI_RGB;
  bih->biSizeImage = static_cast<DWORD>(row * p.height);
  LocalUnlock(hinfo);
  auto* bits = static_cast<BYTE*>(LocalLock(hbits));
  for (int y = 0; y < p.height; ++y) {
    // Picture row y goes to DIB row height-1-y, so the top row is stored last.
    BYTE* d = bits + row * (p.height - 1 - y);
    for (int x = 0; x < p.width; ++x) {
      const uint8_t* s = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
      // RGBA bytes become B, G, R, followed by alpha for 32-bit output.
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
      if (bytes_pp == 4) d[3] = s[3];
      d += bytes_pp;
    }
  }
  LocalUnlock(hbits);
  *pHBInfo = hinfo;
  *pHBm = hbits;
  return spi::kOk;
}

__declspec(dllexport) int WINAPI GetPreview(LPCSTR, LONG_PTR, unsigned, HANDLE*, HANDLE*, FARPROC, LONG_PTR) {
  // Previews are not offered; the host gets the not-implemented code.
  return spi::kNotImplemented;
}

}  // extern "C"

// The exports match the call table the host uses.
static_assert(std::is_same_v<decltype(&GetPluginInfo), spi::GetPluginInfoFn>);
static_assert(std::is_same_v<decltype(&IsSupported), spi::IsSupportedFn>);
static_assert(std::is_same_v<decltype(&GetPictureInfo), spi::GetPictureInfoFn>);
static_assert(std::is_same_v<decltype(&GetPicture), spi::GetPictureFn>);
static_assert(std::is_same_v<decltype(&GetPreview), spi::GetPreviewFn>);
