// The .duv package: a 36-byte header, one zlib-compressed chunk per unit with
// its MD5 digest, and an end chunk.
#pragma once

#include <cstdint>
#include <memory>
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

// Folder that stored names are taken relative to, from the first unit and
// whether it is the only one.
std::string BaseDirectory(const CompiledUnit& first, bool only);
std::string BaseDirectory(const std::vector<CompiledUnit>& units);
// A source name shortened by the base folder and written with "\".
std::string StoredName(std::string_view name, const std::string& base);
// The unit with its name so stored.
CompiledUnit StoredUnit(const CompiledUnit& unit, const std::string& base);

// Writes a package to an empty output unit by unit: units are compressed on a
// pool of threads and each is written as soon as it and all before it are done,
// so only a few units are held at a time; a unit of kStreamFrom bytes or more is
// compressed as its text comes and never held whole. Prints a "Write : name"
// line per unit (held back until Finish unless there are very many). A failed
// write raises TFileErrorNumber 301, from Add, End or Finish.
class PackageWriter final : public UnitSink {
 public:
  static constexpr std::size_t kStreamFrom = std::size_t{4} << 20;

  PackageWriter(Output& out, std::string out_path, unsigned threads);
  ~PackageWriter();
  PackageWriter(const PackageWriter&) = delete;
  PackageWriter& operator=(const PackageWriter&) = delete;

  // `last`: no unit follows (decides the base folder when given with the first).
  void Add(CompiledUnit unit, bool last);
  // A unit in pieces: Begin, Text (the last piece ends in its NUL), End.
  void Begin(const std::string& name) override;
  void Text(std::string_view piece) override;
  void End(bool last);
  // Writes the end chunk and the header with the real length.
  void Finish();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// All units at once, through a PackageWriter on one thread per core.
void WritePackage(const std::vector<CompiledUnit>& units, Output& out, const std::string& out_path);

}  // namespace scribal
