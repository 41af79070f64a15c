// The .duv package: a 36-byte header, one zlib-compressed chunk per unit with
// its MD5 digest, and an end chunk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compile.h"
#include "file.h"

namespace scribal {

constexpr std::size_t kHeaderSize = 36;
constexpr std::size_t kUnitHeadSize = 44;
constexpr std::size_t kEndChunkSize = 12;

// One zlib stream at the default level.
std::string Compress(std::string_view bytes);
// The 36-byte header for a file of the given size.
std::string PackageHeader(std::uint64_t file_size);
// Chunk head and unit fields (44 bytes) followed by the compressed unit.
std::string UnitChunk(std::string_view unit, std::uint32_t index);
std::string EndChunk();

// Folder that stored names are taken relative to.
std::string BaseDirectory(const std::vector<CompiledUnit>& units);
// The unit with its name shortened by the base folder and written with "\".
CompiledUnit StoredUnit(const CompiledUnit& unit, const std::string& base);

// Writes the package of the units to an empty output; prints "Write : name"
// lines. Raises TFileErrorNumber 301 on a failed write.
void WritePackage(const std::vector<CompiledUnit>& units, Output& out, const std::string& out_path);

}  // namespace scribal
