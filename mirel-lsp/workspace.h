// The declarations of every script file under the workspace folders.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "symbols.h"

namespace mirel {

class Workspace {
 public:
  // Scans every script file below a folder (folders reached twice are walked once).
  void AddFolder(const std::string& folder);
  // Scans a file again; a file that cannot be read leaves the index.
  void Rescan(const std::string& path);
  void Remove(const std::string& path);

  // Declarations by native path, in path order.
  const std::map<std::string, std::vector<Symbol>>& files() const { return files_; }

  // ".dde" and ".aya" files, in any letter case.
  static bool IsScript(std::string_view path);
  // ".dde" files, the compiler's sources.
  static bool IsSource(std::string_view path);

 private:
  std::map<std::string, std::vector<Symbol>> files_;
};

// The bytes of a file; false when it cannot be read.
bool ReadFile(const std::string& path, std::string* bytes);

}  // namespace mirel
