// The catalog of the Linux program: compiled in, or appended to the program file
// by -SW as a block of (number, length, text) records and a 16-byte footer
// (block length, "SCRBCAT1"). A later -SW replaces the appended block.
#include "catalog_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "file.h"
#include "little_endian.h"

namespace scribal {
namespace {

// A message compiled into the program; these texts are used only when the program file carries no
// appended block.
struct BuiltinText {
  int number;
  const char* text;
};

// Filled from the included table; RunningCatalog copies every entry into a map, so a repeated
// number keeps its last text.
constexpr BuiltinText kBuiltin[] = {
#include "catalog_texts.inc"
};

// The last 8 bytes of the footer; a file whose final 8 bytes differ is treated as having no
// appended block.
constexpr char kMagic[8] = {'S', 'C', 'R', 'B', 'C', 'A', 'T', '1'};
// 8 bytes of length read as 64-bit little-endian, then the 8 magic bytes; Commit writes the length
// as 4 bytes plus 4 zero bytes, which reads back as the same 64-bit value.
constexpr std::size_t kFooter = 16;
// LoadStoredText cuts every text to at most this many bytes.
constexpr std::size_t kMaxText = 1023;

// Length of the program proper and the appended block, if any.
struct Layout {
  // Bytes before the appended block; the whole file size when there is no block.
  std::uint64_t body = 0;
  std::string block;
  // Set only after the whole block has been read.
  bool appended = false;
};

// Returns true with appended false for a file under 16 bytes, without the magic, or whose stated
// length does not fit; only a failed open or a short block read return false. Example: 1000-byte
// file, footer length 84, gives body 900 and a block of bytes 900 to 983.
bool ReadLayout(const std::string& path, Layout* layout, unsigned long* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = errno;
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::uint64_t size = static_cast<std::uint64_t>(in.tellg());
  layout->body = size;
  if (size < kFooter) return true;
  char footer[kFooter];
  in.seekg(static_cast<std::streamoff>(size - kFooter));
  if (!in.read(footer, kFooter)) return true;
  if (std::memcmp(footer + 8, kMagic, 8) != 0) return true;
  const std::uint64_t length = kit::GetLe64(footer);
  // Keeps the block inside the file so the body computed next cannot underflow.
  if (length > size - kFooter) return true;
  layout->body = size - kFooter - length;
  layout->block.resize(static_cast<std::size_t>(length));
  in.seekg(static_cast<std::streamoff>(layout->body));
  // A stream read gives no errno, so a short block read is reported as EIO.
  if (!in.read(layout->block.data(), static_cast<std::streamsize>(length))) {
    *error = EIO;
    return false;
  }
  layout->appended = true;
  return true;
}

// Texts of an appended block; malformed records end the list.
std::map<long, std::string> ParseBlock(const std::string& block) {
  std::map<long, std::string> texts;
  std::size_t p = 0;
  // p never exceeds the block size: it advances by 8 only when 8 bytes remain, then by a length
  // already checked against the rest.
  while (block.size() - p >= 8) {
    const auto number = static_cast<long>(kit::GetLe32(block.data() + p));
    const std::uint64_t length = kit::GetLe32(block.data() + p + 4);
    p += 8;
    if (length > block.size() - p) break;
    texts[number] = block.substr(p, static_cast<std::size_t>(length));
    p += static_cast<std::size_t>(length);
  }
  return texts;
}

struct Catalog {
  bool from_file = false;
  std::map<long, std::string> texts;
};

// Built once, on the first call, as a function-local static; an appended block replaces the
// built-in texts whole, with no merging, and an unknown program path or unreadable file falls back
// to the built-ins.
const Catalog& RunningCatalog() {
  static const Catalog catalog = [] {
    Catalog c;
    Layout layout;
    unsigned long error = 0;
    const std::string program = ProgramPath();
    if (!program.empty() && ReadLayout(program, &layout, &error) && layout.appended) {
      c.from_file = true;
      c.texts = ParseBlock(layout.block);
    } else {
      for (const BuiltinText& t : kBuiltin) c.texts[t.number] = t.text;
    }
    return c;
  }();
  return catalog;
}

class PosixCatalogWriter : public CatalogWriter {
 public:
  explicit PosixCatalogWriter(std::string program) : program_(std::move(program)) {}

  // Only numbers 1 to 65535 are kept; nothing is written until Commit.
  bool Put(long number, const std::string& text, unsigned long* error) override {
    if (number < 1 || number > 0xFFFF) {
      *error = ERANGE;
      return false;
    }
    texts_[number] = text;
    return true;
  }

  // Copies only the body before any old block, so a previous -SW block is dropped, then appends
  // the texts in ascending number order. Example: {1: "ab"} gives a 10-byte block and a footer
  // length of 10.
  bool Commit(unsigned long* error) override {
    Layout layout;
    if (!ReadLayout(program_, &layout, error)) return false;
    struct stat st;
    // The program's permission bits are read so the replacement keeps them.
    if (::stat(program_.c_str(), &st) != 0) {
      *error = errno;
      return false;
    }
    std::string block;
    for (const auto& [number, text] : texts_) {
      kit::AppendLe(block, static_cast<std::uint32_t>(number), 4);
      kit::AppendLe(block, static_cast<std::uint32_t>(text.size()), 4);
      block += text;
    }
    std::string footer;
    kit::AppendLe(footer, static_cast<std::uint32_t>(block.size()), 4);
    kit::AppendLe(footer, 0, 4);
    footer.append(kMagic, 8);

    // A new file beside the program, this run's own, put in place by a rename.
    const std::string temp = kit::ClaimTempName(program_, error);
    if (temp.empty()) return false;
    bool ok = CopyBody(layout.body, temp, st.st_mode & 07777, error);
    if (ok) {
      // Append mode places the block after the copied body.
      std::ofstream out(temp, std::ios::binary | std::ios::app);
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
      out.write(footer.data(), static_cast<std::streamsize>(footer.size()));
      out.close();
      // Checked after close so that a failed write or flush is caught.
      if (!out) {
        *error = errno ? errno : EIO;
        ok = false;
      }
    }
    // The temporary file lies beside the program, so the rename replaces it in one step.
    if (ok && ::rename(temp.c_str(), program_.c_str()) != 0) {
      *error = errno;
      ok = false;
    }
    // On any failure the temporary file goes and the program file stays as it was.
    if (!ok) ::unlink(temp.c_str());
    return ok;
  }

 private:
  // Copies the first length bytes; a file ending early counts as failure, and short writes are
  // retried until the whole read is written.
  bool CopyBody(std::uint64_t length, const std::string& temp, mode_t mode, unsigned long* error) {
    const int from = ::open(program_.c_str(), O_RDONLY | O_CLOEXEC);
    if (from < 0) {
      *error = errno;
      return false;
    }
    // No O_CREAT: the claimed name must already exist, and O_NOFOLLOW refuses it if it is a
    // symbolic link.
    const int to = ::open(temp.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (to < 0) {
      *error = errno;
      ::close(from);
      return false;
    }
    bool ok = ::fchmod(to, mode) == 0;
    std::string buf(1 << 16, '\0');
    while (ok && length > 0) {
      const ssize_t n = ::read(from, buf.data(), static_cast<std::size_t>(std::min<std::uint64_t>(buf.size(), length)));
      if (n <= 0) {
        ok = false;
        break;
      }
      for (ssize_t done = 0; ok && done < n;) {
        const ssize_t w = ::write(to, buf.data() + done, static_cast<std::size_t>(n - done));
        if (w <= 0) ok = false;
        else done += w;
      }
      length -= static_cast<std::uint64_t>(n);
    }
    // errno can be zero after an early end of file, hence the EIO fallback.
    if (!ok) *error = errno ? errno : EIO;
    // A close failure is reported only when nothing failed before, keeping the first error.
    if (::close(to) != 0 && ok) {
      *error = errno;
      ok = false;
    }
    ::close(from);
    return ok;
  }

  std::string program_;
  std::map<long, std::string> texts_;
};

}  // namespace

// A missing number and an empty text both give ENOENT.
bool LoadStoredText(int number, std::string* text, unsigned long* error) {
  const Catalog& catalog = RunningCatalog();
  const auto it = catalog.texts.find(number);
  if (it == catalog.texts.end() || it->second.empty()) {
    *error = ENOENT;
    return false;
  }
  *text = it->second.substr(0, kMaxText);
  return true;
}

// Only checks that the program can be read and written; the file is first touched in Commit.
std::unique_ptr<CatalogWriter> CatalogWriter::Open(const std::string& program, unsigned long* error) {
  if (program.empty()) {
    *error = ENOENT;
    return nullptr;
  }
  if (::access(program.c_str(), R_OK | W_OK) != 0) {
    *error = errno;
    return nullptr;
  }
  return std::make_unique<PosixCatalogWriter>(program);
}

}  // namespace scribal
