// Files of scribal-pkg: a package read in place, folders and texts written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "duv_reader.h"

namespace scribal {

class PackageFile : public PackageBytes {
 public:
  PackageFile() = default;
  ~PackageFile() override;
  PackageFile(const PackageFile&) = delete;
  PackageFile& operator=(const PackageFile&) = delete;

  // Opens a regular file for reading; false with error() set.
  bool Open(const std::string& path);
  std::uint64_t size() const override { return size_; }
  bool Read(std::uint64_t at, void* out, std::size_t n) override;
  unsigned long error() const { return error_; }

 private:
  std::intptr_t handle_ = -1;
  std::uint64_t size_ = 0;
  unsigned long error_ = 0;
};

// What a path names, without following a final link or junction.
enum class PathKind { kMissing, kFile, kFolder, kOther };
PathKind KindOf(const std::string& path);

// Creates one folder; true when it is there afterwards as a plain folder.
bool MakeFolder(const std::string& path, unsigned long* error);

class UnitTextFile {
 public:
  UnitTextFile() = default;
  ~UnitTextFile();
  UnitTextFile(const UnitTextFile&) = delete;
  UnitTextFile& operator=(const UnitTextFile&) = delete;

  // A new file; with `replace`, an existing regular file is emptied instead.
  bool Create(const std::string& path, bool replace);
  bool Write(std::string_view bytes);
  bool Close();
  unsigned long error() const { return error_; }

 private:
  std::intptr_t handle_ = -1;
  unsigned long error_ = 0;
};

}  // namespace scribal
