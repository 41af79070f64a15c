// Sample and step tables of the KOE block codings.
#pragma once

#include <array>
#include <cstdint>

namespace voxsplit {

// 8-bit level to signed 16-bit sample.
const std::array<int16_t, 256>& SampleTable();

// Code (step index) to signed level step: 0, -1, 1, -2, 2, ..., 127, -128.
const std::array<int8_t, 256>& DeltaTable();

}  // namespace voxsplit
