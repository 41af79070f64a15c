/*
 * Holds the window-free arithmetic and text conversions that the CHECK handler uses: the probe
 * pixel from a window corner and the DPI, a handle as hex, and a class-name buffer as a string.
 */
#include "probe.h"

#include <cfenv>
#include <cmath>

namespace hollin {
namespace {

long ToPixel(long edge, int dpi) {
  double twips_per_pixel = 1440.0 / dpi;
  double twips = double(edge) * twips_per_pixel;
  std::fesetround(FE_TONEAREST);  // nearbyint: halves to even
  // At 96 DPI, edge 200 gives 15 twips per pixel and 3000 twips. Converting back gives 200, and
  // minus one gives 199.
  return long(std::nearbyint(twips / twips_per_pixel - 1.0));
}

}  // namespace

Point ProbePoint(long left, long top, int dpi_x, int dpi_y) {
  return {ToPixel(left, dpi_x), ToPixel(top, dpi_y)};
}

std::string HandleText(uint64_t handle) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), digits[handle & 15]);
    handle >>= 4;
  } while (handle);
  return text;
}

std::string ClassText(const char* buffer, size_t size) {
  size_t n = 0;
  while (n < size && buffer[n] != '\0') ++n;
  return std::string(buffer, n);
}

}  // namespace hollin
