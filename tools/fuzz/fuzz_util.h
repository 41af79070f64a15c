// Helpers of the fuzz targets: a private folder for inputs that the engines read
// as files, and splitting one input into several parts.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace kit::fuzz {

// A folder of this process, made once.
inline const std::string& Folder() {
  static const std::string folder = [] {
    char name[] = "/tmp/kit-fuzz-XXXXXX";
    const char* made = ::mkdtemp(name);
    return std::string(made ? made : "/tmp");
  }();
  return folder;
}

// Writes the bytes to a file of that name in the folder; returns its path.
inline std::string WriteFile(const std::string& name, std::string_view bytes) {
  const std::string path = Folder() + "/" + name;
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

// The input cut at every separator (at most max_parts parts; the last keeps the rest).
inline std::vector<std::string_view> Split(const uint8_t* data, std::size_t size, std::string_view separator,
                                           std::size_t max_parts) {
  std::vector<std::string_view> parts;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (parts.size() + 1 < max_parts) {
    const std::size_t at = rest.find(separator);
    if (at == std::string_view::npos) break;
    parts.push_back(rest.substr(0, at));
    rest.remove_prefix(at + separator.size());
  }
  parts.push_back(rest);
  return parts;
}

}  // namespace kit::fuzz
