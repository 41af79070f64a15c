// Minimal PNG encoder for screenshots: 8-bit RGB, no filtering.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wintest {

// Encodes width x height pixels, three bytes (R, G, B) each, rows top to bottom.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgb);

// Writes the encoded image to path; false (and a message in *error) on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb,
              std::string* error);

}  // namespace wintest
