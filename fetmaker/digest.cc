/*
 * Counts and hashes a file's bytes in one pass of block reads into a caller's or per-thread
 * buffer; a file that cannot be opened or read through yields an unread, zero-filled FileDigest.
 */
#include "digest.h"

#include <cstdio>
#include <memory>

#include "regular_file.h"

namespace fetmaker {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

FileDigest DigestFile(const std::string& path, std::vector<char>& buffer) {
  FileDigest result;
  // A device or pipe is never read or waited on.
  if (!kit::IsRegularFile(path)) return result;
  std::unique_ptr<std::FILE, FileCloser> in(std::fopen(path.c_str(), "rb"));
  if (!in) return result;
  // Stdio buffering is turned off because every read already goes into the block buffer.
  std::setvbuf(in.get(), nullptr, _IONBF, 0);
  kit::Md5 md5;
  for (;;) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in.get());
    md5.Update(buffer.data(), got);
    result.bytes += got;
    // A short read ends the loop at end of file or on error; ferror tells the two apart. A file of
    // whole blocks ends on a zero-byte read.
    if (got < buffer.size()) break;
  }
  if (std::ferror(in.get())) return FileDigest{};
  result.read = true;
  result.md5 = md5.Final();
  return result;
}

FileDigest DigestFile(const std::string& path) {
  // Each pool worker thread gets its own 256 KiB buffer.
  thread_local std::vector<char> buffer(1 << 18);
  return DigestFile(path, buffer);
}

}  // namespace fetmaker
