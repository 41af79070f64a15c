// Little-endian integers in byte buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kit {

inline std::uint32_t GetLe16(const void* at) {
  const auto* p = static_cast<const unsigned char*>(at);
  // Bytes are read one at a time, so the buffer needs no alignment and the host's byte order does
  // not matter. p[1] supplies bits 8 to 15.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}
inline std::uint32_t GetLe32(const void* at) {
  const auto* p = static_cast<const unsigned char*>(at);
  return GetLe16(p) | GetLe16(p + 2) << 16;
}

inline std::uint64_t GetLe64(const void* at) {
  const auto* p = static_cast<const unsigned char*>(at);
  // The high half is widened to 64 bits before the shift, because shifting a 32-bit value by 32
  // would be undefined.
  return GetLe32(p) | static_cast<std::uint64_t>(GetLe32(p + 4)) << 32;
}

inline void PutLe16(void* at, std::uint32_t v) {
  auto* p = static_cast<unsigned char*>(at);
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
inline void PutLe32(void* at, std::uint32_t v) {
  auto* p = static_cast<unsigned char*>(at);
  // The low and high halves are stored in turn, so 0x12345678 becomes the bytes 78 56 34 12.
  PutLe16(p, v & 0xFFFF);
  PutLe16(p + 2, v >> 16);
}

// Appends the low `bytes` bytes of v, lowest first.
inline void AppendLe(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

}  // namespace kit
