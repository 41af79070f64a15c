#include "index.h"

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <vector>

#include "md5.h"

namespace fetmaker {
namespace {

constexpr std::string_view kTopLevelSkipped[] = {"index.fet", "indextmp.fet", "index_v2.fet",
                                                 "LastUpdate", "install.txt"};

bool LeftOut(const std::string& name, int depth) {
  if (name == "." || name == "..") return true;
  if (depth > 0) return false;
  for (std::string_view skip : kTopLevelSkipped)
    if (name == skip) return true;
  return false;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// "name,bytes,md5" when the whole file could be read, else just the name.
std::string DigestedName(const std::string& path, const std::string& name, std::vector<char>& buffer) {
  File in(std::fopen(path.c_str(), "rb"));
  if (!in) return name;
  std::setvbuf(in.get(), nullptr, _IONBF, 0);
  kit::Md5 md5;
  std::uint64_t bytes = 0;
  for (;;) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in.get());
    md5.Update(buffer.data(), got);
    bytes += got;
    if (got < buffer.size()) break;
  }
  if (std::ferror(in.get())) return name;
  char count[24];
  std::snprintf(count, sizeof count, "%" PRIu64, bytes);
  return name + "," + count + "," + kit::Md5::Hex(md5.Final());
}

class Walker {
 public:
  Walker(std::FILE* out, Format format) : out_(out), format_(format), buffer_(1 << 18) {}

  void Walk(const std::string& folder, int depth) {
    ListFolder(folder, [&](const Entry& e) {
      if (LeftOut(e.name, depth)) return;
      const std::string path = JoinPath(folder, e.name);
      const std::string name_part =
          format_ == Format::k2 && !e.is_folder ? DigestedName(path, e.name, buffer_) : e.name;
      Put(EntryLine(e, depth, name_part));
      if (e.is_folder && Enter(e.id)) {
        Walk(path, depth + 1);
        if (e.id) ancestors_.pop_back();
      }
    });
  }

  void EnterTop(const std::string& folder) {
    if (auto id = IdentityOf(folder)) ancestors_.push_back(*id);
  }

  void Put(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fwrite("\r\n", 1, 2, out_);
  }

 private:
  // False for a folder that is already being walked (a link back up the tree).
  bool Enter(const std::optional<FolderIdentity>& id) {
    if (!id) return true;
    for (const FolderIdentity& a : ancestors_)
      if (a == *id) return false;
    ancestors_.push_back(*id);
    return true;
  }

  std::FILE* out_;
  Format format_;
  std::vector<char> buffer_;
  std::vector<FolderIdentity> ancestors_;
};

}  // namespace

const char* IndexFileName(Format format) { return format == Format::k2 ? "index_v2.fet" : "index.fet"; }

std::string EntryLine(const Entry& e, int depth, std::string_view name_part) {
  char head[64];
  std::snprintf(head, sizeof head, "%04d%02d%02d%02d%02d%c%05" PRIu64, e.year, e.month, e.day, e.hour,
                e.minute, e.is_folder ? 'd' : 'f', e.size / 1024);
  std::string line = head;
  line.append(static_cast<std::size_t>(depth), '|');
  line += '+';
  line += name_part;
  return line;
}

WriteResult WriteIndex(const std::string& folder, Format format, std::string* index_path) {
  const std::string path = JoinPath(folder, IndexFileName(format));
  if (index_path) *index_path = path;
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return WriteResult::kCannotCreate;
  std::setvbuf(out, nullptr, _IOFBF, 1 << 16);
  Walker walker(out, format);
  walker.Put("#NextUpdate ");
  walker.Put(format == Format::k2 ? "#FieldInfo date 12 attr 1 size 5 depth,filename,filesize,md5"
                                  : "#FieldInfo date 12 attr 1 size 5");
  walker.EnterTop(folder);
  walker.Walk(folder, 0);
  const bool failed = std::ferror(out) != 0;
  if (std::fclose(out) != 0 || failed) {
    std::remove(path.c_str());
    return WriteResult::kWriteFailed;
  }
  return WriteResult::kDone;
}

}  // namespace fetmaker
