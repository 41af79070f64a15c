// The probe's arithmetic and texts, free of any window system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace hollin {

struct Point {
  long x;
  long y;
};

// The pixel diagonally above and to the left of a window whose outer top-left corner
// is at (left, top) pixels: the edges go through twips (1440 per inch at the given
// DPI) and back, and are rounded with halves to even.
Point ProbePoint(long left, long top, int dpi_x, int dpi_y);

// A window handle in hexadecimal capitals without prefix or leading zeros ("0" for 0).
std::string HandleText(uint64_t handle);

// Size of the class-name buffer, terminator included.
constexpr size_t kClassBufferSize = 128;

// The text of a filled class-name buffer: everything before its first NUL.
std::string ClassText(const char* buffer, size_t size);

}  // namespace hollin
