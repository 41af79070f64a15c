// Number texts of the editor's messages and region conditions.
#pragma once

#include <cstdint>
#include <string>

namespace spotsmith {

// Decimal text with a leading blank when v >= 0 and "-" when v < 0.
std::string Number(int64_t v);
// Whole-valued reals print without a decimal point; others with up to 15
// significant digits.
std::string Number(double v);

// The same texts without the leading blank.
std::string Trimmed(int64_t v);
std::string Trimmed(double v);

inline std::string Number(int v) { return Number(int64_t{v}); }
inline std::string Trimmed(int v) { return Trimmed(int64_t{v}); }

}  // namespace spotsmith
