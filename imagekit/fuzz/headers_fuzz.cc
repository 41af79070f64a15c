// The HPG and GAO header readers on any bytes as the image file.
#include <cstdint>
#include <string>

#include "fuzz_util.h"
#include "headers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string path =
      kit::fuzz::WriteFile("image.hpg", std::string_view(reinterpret_cast<const char*>(data), size));
  int16_t x = 0, y = 0;
  (void)imagekit::ReadHeaderOffset(path, imagekit::kHpgLayout, &x, &y);
  (void)imagekit::ReadHeaderOffset(path, imagekit::kGaoLayout, &x, &y);
  return 0;
}
