// Writes test pictures for the stand-ins and tells what a picture holds.
//   testimage FILE WIDTH HEIGHT [X Y [SEED]]   writes .hpg, .gao, .bmp or .png
//   testimage --show FILE                      prints size, depth, offsets and the
//                                              MD5 of the RGB pixels
#include <cstdlib>
#include <string>

#include "ascii.h"
#include "console.h"
#include "md5.h"
#include "picture.h"

namespace {

int Usage() {
  kit::Err("usage: testimage FILE WIDTH HEIGHT [X Y [SEED]]\n       testimage --show FILE\n");
  return 1;
}

// Accepts only a whole base-10 number within lo..hi; empty text or trailing characters are
// refused.
bool Number(const char* text, long lo, long hi, int* out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < lo || v > hi) return false;
  *out = static_cast<int>(v);
  return true;
}

int Show(const std::string& path) {
  std::string bytes, error;
  standin::Picture p;
  if (!standin::ReadFile(path, &bytes)) {
    kit::Err("testimage: cannot read " + path + "\n");
    return 1;
  }
  if (!standin::Decode(bytes, &p, &error)) {
    kit::Err("testimage: " + path + ": " + error + "\n");
    return 1;
  }
  std::string rgb;
  // The hash covers R, G and B only, so pictures that differ only in alpha hash alike; alpha is
  // summed up by the count of fully clear pixels below.
  for (size_t i = 0; i < p.rgba.size(); i += 4) rgb.append(reinterpret_cast<const char*>(&p.rgba[i]), 3);
  std::string offsets;
  // Reads a 16-bit little-endian value from the raw file; it is used only after Sniff has
  // confirmed a full header, so the bytes it reads exist.
  auto le16 = [&](size_t at) {
    return std::to_string(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
  };
  if (standin::Sniff(bytes) == standin::Format::kHpg) offsets = " offset " + le16(38) + "," + le16(42);
  if (standin::Sniff(bytes) == standin::Format::kGao) offsets = " offset " + le16(56) + "," + le16(60);
  size_t clear = 0;
  for (size_t i = 3; i < p.rgba.size(); i += 4) clear += p.rgba[i] == 0;
  kit::Out(std::to_string(p.width) + "x" + std::to_string(p.height) + " depth " + std::to_string(p.depth) + offsets +
           " clear " + std::to_string(clear) + " rgb " + kit::Md5::Hex(kit::Md5::Of(rgb)) + "\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--show") return Show(argv[2]);
  // argc 4 is FILE WIDTH HEIGHT, 6 adds X Y, and 7 adds SEED; a seed without offsets is not
  // accepted.
  if (argc != 4 && argc != 6 && argc != 7) return Usage();
  int w, h, x = 0, y = 0, seed = 0;
  if (!Number(argv[2], 1, standin::kMaxSide, &w) || !Number(argv[3], 1, standin::kMaxSide, &h)) return Usage();
  // Offsets are kept within 0..32767, so they fit the 16-bit header fields unchanged.
  if (argc >= 6 && (!Number(argv[4], 0, 32767, &x) || !Number(argv[5], 0, 32767, &y))) return Usage();
  if (argc == 7 && !Number(argv[6], 0, 1000000, &seed)) return Usage();
  std::string path = argv[1];
  // The extension is everything from the last dot, lower-cased; a path with no dot gives an empty
  // extension and so the usage message.
  std::string ext = kit::ToAsciiLower(path.substr(path.find_last_of('.') == std::string::npos ? path.size() : path.find_last_of('.')));
  // Pattern is pure arithmetic on size and seed, so the same arguments always produce the same
  // picture.
  standin::Picture p = standin::Pattern(w, h, seed);
  std::string bytes;
  if (ext == ".hpg") bytes = standin::EncodeHpg(p, x, y);
  else if (ext == ".gao") bytes = standin::EncodeGao(p, x, y);
  else if (ext == ".bmp") bytes = standin::EncodeBmp(p);
  else if (ext == ".png") bytes = standin::EncodePng(p);
  else return Usage();
  // WriteFile reports a failed open, a short write or a failed close.
  if (!standin::WriteFile(path, bytes)) {
    kit::Err("testimage: cannot write " + path + "\n");
    return 1;
  }
  return 0;
}
