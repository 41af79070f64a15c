// Checks a distribution folder against its index_v2.fet: files whose size or
// MD5 differ, files listed but missing, files present but not listed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fetmaker {

struct Finding {
  enum Kind {
    kChanged,     // size or MD5 differs from the index
    kMissing,     // listed, not there (or no longer a file / a folder)
    kUnlisted,    // there, not listed
    kUnreadable,  // listed with a digest, cannot be read now
  } kind;
  std::string path;    // relative to the folder, native separators
  bool folder = false;
  // kChanged: the index's and the file's "bytes,md5" (empty when there was none).
  std::string listed, actual;
};

enum class AuditResult { kMatches, kDiffers, kNoIndex, kBadIndex };

struct AuditSummary {
  AuditResult result = AuditResult::kMatches;
  std::string index_path;
  int bad_line = 0;  // kBadIndex: the first line that is not an index line
};

// Reads the index, walks the folder as the index writer does (hashing on a
// pool of threads) and reports each difference, those found in the folder in
// walk order first, then the missing ones in index order.
AuditSummary Audit(const std::string& folder, const std::function<void(const Finding&)>& report);

}  // namespace fetmaker
