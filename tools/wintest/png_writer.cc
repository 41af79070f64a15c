/*
 * Encodes 8-bit RGB pixels as a PNG in memory and writes it to a file. EncodePng emits the
 * signature, an IHDR chunk, one zlib-compressed IDAT chunk of filter-0 rows and an empty IEND.
 * PutChunk frames each chunk with a big-endian length and a CRC.
 */
#include "png_writer.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace wintest {
namespace {

// Most significant byte first: 300 becomes 00 00 01 2C.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v >> 24));
  out.push_back(uint8_t(v >> 16));
  out.push_back(uint8_t(v >> 8));
  out.push_back(uint8_t(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutU32(out, uint32_t(data.size()));
  // The CRC covers the type and data but not the length, so the range starts after the length is
  // written.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0, out.data() + start, uInt(out.size() - start));
  PutU32(out, uint32_t(crc));
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgb) {
  // A 2x2 image needs exactly 12 bytes, so 11 throws.
  if (width <= 0 || height <= 0 || rgb.size() != size_t(width) * size_t(height) * 3)
    throw std::invalid_argument("EncodePng: pixel count does not match the size");
  static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> out(signature, signature + 8);

  std::vector<uint8_t> header;
  PutU32(header, uint32_t(width));
  PutU32(header, uint32_t(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // depth 8, RGB, deflate, no filter set, no interlace
  PutChunk(out, "IHDR", header);

  // Each row starts with filter type 0.
  size_t row = size_t(width) * 3;
  std::vector<uint8_t> raw;
  // One filter byte per row: 3x2 gives (9 + 1) * 2 = 20 bytes.
  raw.reserve((row + 1) * size_t(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgb.begin() + ptrdiff_t(row * y), rgb.begin() + ptrdiff_t(row * (y + 1)));
  }
  // compressBound is the worst-case size, so one compress2 call suffices; packed_size then holds
  // the real size, which trims the buffer.
  uLongf packed_size = compressBound(uLong(raw.size()));
  std::vector<uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), uLong(raw.size()), 6) != Z_OK)
    throw std::runtime_error("EncodePng: compression failed");
  packed.resize(packed_size);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
              std::string* error) {
  // Encoding errors throw from here; only file errors go to *error.
  std::vector<uint8_t> png = EncodePng(width, height, rgb);
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    if (error) *error = path + ": " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // fclose is checked too, since buffered data can fail when flushed; the file is closed even
  // after a short write.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok && error) *error = path + ": write failed";
  return ok;
}

}  // namespace wintest
