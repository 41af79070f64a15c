// libFuzzer target: any bytes as a .duv package, read through to the end with
// every unit's text taken and every stored name checked as scribal-pkg does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "duv_reader.h"
#include "unit_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  scribal::MemoryBytes bytes(std::string_view(reinterpret_cast<const char*>(data), size));
  scribal::DuvReader reader(bytes);
  if (!reader.Begin()) return 0;
  std::uint64_t taken = 0;
  const scribal::DuvTextSink sink = [&taken](std::string_view piece) { taken += piece.size(); };
  scribal::DuvUnit unit;
  std::vector<std::string> components;
  while (reader.Next(&unit, &sink)) {
    if (unit.fault == scribal::DuvFault::kNone && taken + unit.name.size() + 2 != unit.stored_length) __builtin_trap();
    taken = 0;
    scribal::SplitStoredName(unit.name, &components);
  }
  return 0;
}
