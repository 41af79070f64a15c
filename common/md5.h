// MD5 message digest (RFC 1321).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

class Md5 {
 public:
  using Digest = std::array<std::uint8_t, 16>;

  Md5();
  void Update(const void* data, std::size_t size);
  void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
  // Finishes the digest; the object must not be updated afterwards.
  Digest Final();

  static Digest Of(std::string_view bytes);
  // 32 lower-case hexadecimal digits.
  static std::string Hex(const Digest& digest);

 private:
  void Blocks(const std::uint8_t* p, std::size_t count);

  std::uint32_t state_[4];
  std::uint64_t length_ = 0;  // bytes seen
  std::uint8_t buffer_[64];
  std::size_t buffered_ = 0;
};

}  // namespace kit
