// The batch converter's settings text on any bytes; what it keeps is written
// out and read again to the same folder.
#include <cstdint>
#include <string>

#include "settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string folder =
      recaster::ParseSettings(std::string_view(reinterpret_cast<const char*>(data), size), "/tmp/");
  if (recaster::ParseSettings(recaster::SettingsText(folder), "/") != folder && folder != "/tmp/") __builtin_trap();
  return 0;
}
