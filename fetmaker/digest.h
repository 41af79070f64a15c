// Byte count and MD5 digest of a file, read whole in blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "md5.h"

namespace fetmaker {

struct FileDigest {
  bool read = false;  // false when the file could not be opened or read through
  std::uint64_t bytes = 0;
  kit::Md5::Digest md5{};
};

// Reads the file in blocks of `buffer`'s size; anything but an ordinary file
// (a device, a pipe) is not read.
FileDigest DigestFile(const std::string& path, std::vector<char>& buffer);
// The same with a block buffer kept per thread.
FileDigest DigestFile(const std::string& path);

}  // namespace fetmaker
