/*
 * Builds the sample and delta tables at compile time and hands out references to them.
 */
#include "koe_tables.h"

namespace voxsplit {
namespace {

// Level x gives n = x - 128 and sign(n) * (2n² - 1), e.g. 130 gives 7 and 129 gives 1; the two
// ends are then pinned to the 16-bit extremes.
constexpr std::array<int16_t, 256> MakeSampleTable() {
  std::array<int16_t, 256> t{};
  for (int x = 0; x < 256; ++x) {
    const int n = x - 128;
    int v = 0;
    if (n > 0) v = 2 * n * n - 1;
    if (n < 0) v = -(2 * n * n - 1);
    t[static_cast<std::size_t>(x)] = static_cast<int16_t>(v);
  }
  t[0] = -32768;
  t[255] = 32767;
  return t;
}

constexpr std::array<int8_t, 256> MakeDeltaTable() {
  std::array<int8_t, 256> t{};
  for (int k = 0; k < 256; ++k) {
    // Even codes give k / 2 and odd codes -(k + 1) / 2, e.g. 3 gives -2 and 255 gives -128.
    t[static_cast<std::size_t>(k)] = static_cast<int8_t>(k % 2 == 0 ? k / 2 : -(k + 1) / 2);
  }
  return t;
}

constexpr std::array<int16_t, 256> kSampleTable = MakeSampleTable();
constexpr std::array<int8_t, 256> kDeltaTable = MakeDeltaTable();

}  // namespace

const std::array<int16_t, 256>& SampleTable() { return kSampleTable; }
const std::array<int8_t, 256>& DeltaTable() { return kDeltaTable; }

}  // namespace voxsplit
