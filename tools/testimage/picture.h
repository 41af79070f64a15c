// The pictures of the stand-ins: our own small HPG and GAO layouts, and BMP, PNG
// and JPEG read through stb. See README.md for the byte layouts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows top-down, 4 bytes a pixel
  int depth = 24;             // colour depth a decoder reports

  uint32_t At(int x, int y) const;  // 0xAARRGGBB
  void Set(int x, int y, uint32_t argb);
};

// The largest width or height accepted.
inline constexpr int kMaxSide = 8192;

Picture Blank(int width, int height);
// A test pattern that differs from pixel to pixel; `seed` varies it. The
// lower-left pixel and a square around it share one colour (the corner colour).
Picture Pattern(int width, int height, int seed);

std::string EncodeHpg(const Picture& p, int x, int y);
std::string EncodeGao(const Picture& p, int x, int y);
std::string EncodeBmp(const Picture& p);
std::string EncodePng(const Picture& p);

enum class Format { kUnknown, kHpg, kGao, kOther };
Format Sniff(std::string_view bytes);
// Decodes our HPG and GAO, and BMP, PNG and JPEG; false with a reason otherwise.
bool Decode(std::string_view bytes, Picture* out, std::string* error);

bool ReadFile(const std::string& path, std::string* bytes);
bool WriteFile(const std::string& path, std::string_view bytes);

}  // namespace standin
