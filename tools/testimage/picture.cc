/*
 * Holds the picture formats used by the test tools: two headered raw layouts (HPG at 3 bytes a
 * pixel, GAO at 4), a 24-bit BMP writer, a PNG writer, and decoding of all of these plus JPEG
 * through stb. Every format passes through Picture, which keeps top-down rows of RGBA bytes;
 * encoders read it and Decode fills it. Sniff picks the format from the leading bytes and Decode
 * dispatches on its answer, so bytes Sniff does not recognise are never decoded. Pattern builds
 * the repeatable test pictures the encoders are run on.
 */
#include "picture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "little_endian.h"
#include "stb_image.h"
#include "stb_image_write.h"

namespace standin {

namespace {

// Pixel data starts right after these headers, and Sniff needs at least this many bytes before it
// names the format.
constexpr size_t kHpgHead = 44;
constexpr size_t kGaoHead = 62;

// Only the low 16 bits are stored, so an offset of 70000 would be stored as 4464.
void Put16(std::string& b, size_t at, int v) { kit::PutLe16(&b[at], static_cast<uint32_t>(v) & 0xFFFF); }
void Put32(std::string& b, size_t at, uint32_t v) { kit::PutLe32(&b[at], v); }
uint32_t Get32(std::string_view b, size_t at) { return kit::GetLe32(b.data() + at); }

// Both sides must lie in 1..kMaxSide, which keeps w*h*4 within 2^28, so the size sums below cannot
// overflow.
bool SizeOk(uint32_t w, uint32_t h) { return w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide; }

bool DecodeOwn(std::string_view b, size_t head, size_t bytes_per_pixel, Picture* out, std::string* error) {
  // Width and height are 32-bit little-endian words at bytes 4 and 8 in both layouts.
  uint32_t w = Get32(b, 4), h = Get32(b, 8);
  if (!SizeOk(w, h)) {
    *error = "bad picture size";
    return false;
  }
  // Bytes past the pixels are ignored; a 13x7 HPG needs 44 + 273 = 317 bytes.
  size_t need = head + static_cast<size_t>(w) * h * bytes_per_pixel;
  if (b.size() < need) {
    *error = "picture data cut short";
    return false;
  }
  *out = Blank(static_cast<int>(w), static_cast<int>(h));
  out->depth = static_cast<int>(bytes_per_pixel * 8);
  const uint8_t* src = reinterpret_cast<const uint8_t*>(b.data()) + head;
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
    uint8_t* d = &out->rgba[i * 4];
    // Stored pixel bytes run R, G, B and optionally A, the same order as rgba, so they copy
    // straight across; 3-byte pixels get alpha 255.
    d[0] = src[0];
    d[1] = src[1];
    d[2] = src[2];
    d[3] = bytes_per_pixel == 4 ? src[3] : 255;
    src += bytes_per_pixel;
  }
  return true;
}

void AppendPixels(const Picture& p, size_t bytes_per_pixel, std::string* out) {
  // Copies the first 3 or 4 bytes of each RGBA pixel, dropping alpha when 3.
  for (size_t i = 0; i < p.rgba.size(); i += 4) out->append(reinterpret_cast<const char*>(&p.rgba[i]), bytes_per_pixel);
}

// stb write callback: appends each chunk of output to the std::string passed as context.
void Collect(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

}  // namespace

uint32_t Picture::At(int x, int y) const {
  const uint8_t* d = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  // Bytes R, G, B, A are repacked as 0xAARRGGBB, and Set does the reverse; x and y must lie within
  // the picture.
  return (uint32_t{d[3]} << 24) | (uint32_t{d[0]} << 16) | (uint32_t{d[1]} << 8) | d[2];
}

void Picture::Set(int x, int y, uint32_t argb) {
  uint8_t* d = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  d[0] = static_cast<uint8_t>(argb >> 16);
  d[1] = static_cast<uint8_t>(argb >> 8);
  d[2] = static_cast<uint8_t>(argb);
  d[3] = static_cast<uint8_t>(argb >> 24);
}

Picture Blank(int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  p.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  return p;
}

Picture Pattern(int width, int height, int seed) {
  Picture p = Blank(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Red follows x and green follows y, each shifted by the seed, so neighbouring pixels
      // differ.
      uint32_t r = static_cast<uint32_t>((x * 37 + seed * 11) & 0xFF);
      uint32_t g = static_cast<uint32_t>((y * 53 + seed * 7) & 0xFF);
      uint32_t b = static_cast<uint32_t>(((x ^ y) * 29 + seed) & 0xFF) | 1;  // never the corner colour
      p.Set(x, y, 0xFF000000u | (r << 16) | (g << 8) | b);
    }
  const uint32_t corner = 0xFF00FE00u;  // green, blue 0
  // The square's side is a quarter of the shorter side, at least 1: for 13x7 it is 1, so only
  // pixel (0, 6) in the bottom row gets the corner colour.
  int side = std::max(1, std::min(width, height) / 4);
  for (int y = height - side; y < height; ++y)
    for (int x = 0; x < side; ++x) p.Set(x, y, corner);
  return p;
}

std::string EncodeHpg(const Picture& p, int x, int y) {
  std::string b(kHpgHead, '\0');
  // Magic at 0, width at 4, height at 8, depth 24 at 12, x and y as 16-bit words at 38 and 42,
  // other header bytes zero, then top-down RGB pixels.
  b.replace(0, 4, "HPG1");
  Put32(b, 4, static_cast<uint32_t>(p.width));
  Put32(b, 8, static_cast<uint32_t>(p.height));
  Put16(b, 12, 24);
  Put16(b, 38, x);
  Put16(b, 42, y);
  AppendPixels(p, 3, &b);
  return b;
}

std::string EncodeGao(const Picture& p, int x, int y) {
  std::string b(kGaoHead, '\0');
  // Starts like HPG but with depth 32, adds the tag at 36 that Sniff requires, puts the offsets at
  // 56 and 60, and stores RGBA pixels after the 62-byte header.
  b.replace(0, 4, "GSI1");
  Put32(b, 4, static_cast<uint32_t>(p.width));
  Put32(b, 8, static_cast<uint32_t>(p.height));
  Put16(b, 12, 32);
  b.replace(36, 3, "GAO");
  Put16(b, 56, x);
  Put16(b, 60, y);
  AppendPixels(p, 4, &b);
  return b;
}

std::string EncodeBmp(const Picture& p) {
  // Rows are padded to 4 bytes: 13 pixels take 39 bytes, padded to 40, so a 13x7 file is 54 + 280
  // = 334 bytes.
  const size_t row = (static_cast<size_t>(p.width) * 3 + 3) & ~size_t{3};
  const size_t size = 54 + row * p.height;
  std::string b(54, '\0');
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<uint32_t>(size));
  // Pixel data at offset 54, info header size 40, positive height so rows run bottom-up, one
  // plane, 24 bits, compression left at zero.
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, static_cast<uint32_t>(p.width));
  Put32(b, 22, static_cast<uint32_t>(p.height));
  Put16(b, 26, 1);
  Put16(b, 28, 24);
  Put32(b, 34, static_cast<uint32_t>(row * p.height));
  // Rows are written from the bottom picture row up, each as B, G, R bytes, with alpha dropped.
  for (int y = p.height - 1; y >= 0; --y) {
    std::string line(row, '\0');
    for (int x = 0; x < p.width; ++x) {
      const uint8_t* s = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
      line[x * 3] = static_cast<char>(s[2]);
      line[x * 3 + 1] = static_cast<char>(s[1]);
      line[x * 3 + 2] = static_cast<char>(s[0]);
    }
    b += line;
  }
  return b;
}

std::string EncodePng(const Picture& p) {
  std::string out;
  // Writes 4 channels with a stride of width*4, so the PNG keeps alpha and decodes back at depth
  // 32.
  stbi_write_png_to_func(Collect, &out, p.width, p.height, 4, p.rgba.data(), p.width * 4);
  return out;
}

Format Sniff(std::string_view b) {
  // GAO is tested first and needs both its magic and its tag at 36; BMP, PNG and JPEG are told
  // apart only by their leading bytes and reported together.
  if (b.size() >= kGaoHead && b.substr(0, 4) == "GSI1" && b.substr(36, 3) == "GAO") return Format::kGao;
  if (b.size() >= kHpgHead && b.substr(0, 4) == "HPG1") return Format::kHpg;
  if (b.size() >= 2 && (b.substr(0, 2) == "BM" || b.substr(0, 4) == "\x89PNG" || b.substr(0, 2) == "\xFF\xD8"))
    return Format::kOther;
  return Format::kUnknown;
}

bool Decode(std::string_view b, Picture* out, std::string* error) {
  switch (Sniff(b)) {
    case Format::kHpg: return DecodeOwn(b, kHpgHead, 3, out, error);
    case Format::kGao: return DecodeOwn(b, kGaoHead, 4, out, error);
    case Format::kUnknown: *error = "unknown picture format"; return false;
    case Format::kOther: break;
  }
  int w = 0, h = 0, channels = 0;
  // stb takes an int length, so larger input is refused; the header is read first, so an oversized
  // picture is rejected before any pixels are decoded.
  if (b.size() > 0x7FFFFFFF || !stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(b.data()), static_cast<int>(b.size()), &w, &h, &channels) ||
      !SizeOk(static_cast<uint32_t>(w), static_cast<uint32_t>(h))) {
    *error = "bad picture";
    return false;
  }
  // Forcing 4 channels makes px match the RGBA layout of Blank's buffer, while `channels` still
  // reports the source's own count.
  stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(b.data()), static_cast<int>(b.size()), &w, &h,
                                      &channels, 4);
  if (!px) {
    const char* reason = stbi_failure_reason();
    *error = reason && *reason ? reason : "bad picture data";
    return false;
  }
  *out = Blank(w, h);
  std::memcpy(out->rgba.data(), px, out->rgba.size());
  // Depth is 32 only for sources that have 4 channels of their own; a 24-bit BMP reports 24.
  out->depth = channels == 4 ? 32 : 24;
  stbi_image_free(px);
  return true;
}

bool ReadFile(const std::string& path, std::string* bytes) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bytes->clear();
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes->append(buf, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool WriteFile(const std::string& path, std::string_view bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose flushes buffered data, so its failure also fails the write.
  if (std::fclose(f) != 0) ok = false;
  return ok;
}

}  // namespace standin
