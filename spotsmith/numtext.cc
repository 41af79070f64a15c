/*
 * Formats integers and doubles as plain decimal text, with Number adding a leading blank for
 * values that are not negative.
 */
#include "numtext.h"

#include <cmath>
#include <cstdio>

namespace spotsmith {

std::string Trimmed(int64_t v) { return std::to_string(v); }

std::string Trimmed(double v) {
  if (v == 0) return "0";  // also -0
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
  char buf[400];  // the largest double has 309 digits
  if (v == std::floor(v)) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  // %G drops trailing zeros and switches to an exponent for small values, e.g. 0.00001 gives
  // "1E-05".
  std::snprintf(buf, sizeof buf, "%.15G", v);
  return buf;
}

// The leading blank goes on 0 too, giving " 0".
std::string Number(int64_t v) { return v < 0 ? Trimmed(v) : " " + Trimmed(v); }

std::string Number(double v) { return v < 0 ? Trimmed(v) : " " + Trimmed(v); }

}  // namespace spotsmith
