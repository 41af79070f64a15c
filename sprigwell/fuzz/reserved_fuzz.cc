// The reserved-name reader on any bytes as the .ini file.
#include <cstdint>
#include <string>

#include "fuzz_util.h"
#include "reserved.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string path =
      kit::fuzz::WriteFile("reserved.ini", std::string_view(reinterpret_cast<const char*>(data), size));
  const sprigwell::TReservedNames names = sprigwell::LoadReservedNames(path);
  (void)names.IsBold(sprigwell::DeclKind::kAction, "main");
  return 0;
}
