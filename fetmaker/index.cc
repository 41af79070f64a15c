/*
 * Writes the update index. Walker lists the tree depth-first and turns each entry into an
 * EntryLine, queued on an ordered pool; in format 2 a file's line also waits for its hash on a
 * worker thread and gets ",bytes,md5" appended. WriteIndex writes the two header lines to a
 * temporary file, walks, drains the pool, flushes, and only then puts the file in place of the
 * target. LeftOut and DigestSuffix are shared with the audit, so both skip and format entries
 * alike.
 */
#include "index.h"

#include <cinttypes>
#include <cstdio>
#include <memory>
#include <vector>

#include "digest.h"
#include "md5.h"
#include "ordered_pool.h"
#include "output_target.h"

namespace fetmaker {
namespace {

// These names are skipped only at the top level; deeper in the tree they are listed.
constexpr std::string_view kTopLevelSkipped[] = {"index.fet", "indextmp.fet", "index_v2.fet",
                                                 "LastUpdate", "install.txt"};

// An index being written ("index.fet.~3"), by this run or one that was stopped.
bool IsIndexTemp(std::string_view name) {
  // "index.fet.~3" matches; "index.fet.~" alone fails the length test and "index.fet.~3a" the
  // digit test.
  for (std::string_view index : {std::string_view("index.fet.~"), std::string_view("index_v2.fet.~")}) {
    if (name.size() > index.size() && name.substr(0, index.size()) == index &&
        name.find_first_not_of("0123456789", index.size()) == std::string_view::npos)
      return true;
  }
  return false;
}

}  // namespace

bool LeftOut(const std::string& name, int depth) {
  if (name == "." || name == "..") return true;
  if (depth > 0) return false;
  if (IsIndexTemp(name)) return true;
  for (std::string_view skip : kTopLevelSkipped)
    if (name == skip) return true;
  return false;
}

std::string DigestSuffix(const FileDigest& d) {
  if (!d.read) return {};
  char count[24];
  // A uint64_t has at most 20 digits, so the two commas and the terminator fit in 24 bytes.
  std::snprintf(count, sizeof count, ",%" PRIu64 ",", d.bytes);
  return count + kit::Md5::Hex(d.md5);
}

namespace {

class Walker {
 public:
  // Format 1 does no hashing, so its pool gets a single worker.
  Walker(std::FILE* out, Format format, const std::string& top)
      : out_(out), format_(format), trail_(top), pool_(format == Format::k2 ? kit::CoreCount() : 1, 4096) {}

  // Files are hashed on the pool while the walk goes on; their lines are written
  // in walk order all the same.
  void Walk(const std::string& folder, int depth) {
    ListFolder(folder, [&](const Entry& e) {
      if (LeftOut(e.name, depth)) return;
      const std::string path = JoinPath(folder, e.name);
      // The line is built from the listing now, so date and size are those seen by the walk; only
      // the digest suffix comes later.
      std::string line = EntryLine(e, depth, e.name);
      if (format_ == Format::k2 && !e.is_folder) {
        auto digest = std::make_shared<FileDigest>();
        pool_.Add([digest, path] { *digest = DigestFile(path); },
                  [this, digest, line = std::move(line)] { Put(line + DigestSuffix(*digest)); });
      } else {
        // Lines with no work to do still go through the pool, so they take their turn among the
        // hashed file lines.
        pool_.Add(nullptr, [this, line = std::move(line)] { Put(line); });
      }
      // A folder's own line is queued before its contents, giving the parent-first order the
      // reader relies on.
      if (e.is_folder && trail_.Enter(e.id)) {
        Walk(path, depth + 1);
        trail_.Leave(e.id);
      }
    });
  }

  void Finish() { pool_.Flush(); }

  // Lines always end in "\r\n"; the file is opened in binary mode so no translation changes that.
  void Put(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fwrite("\r\n", 1, 2, out_);
  }

 private:
  std::FILE* out_;
  Format format_;
  WalkTrail trail_;
  kit::OrderedPool pool_;
};

}  // namespace

const char* IndexFileName(Format format) { return format == Format::k2 ? "index_v2.fet" : "index.fet"; }

std::string EntryLine(const Entry& e, int depth, std::string_view name_part) {
  char head[64];
  // Size is whole KB rounded down, padded to at least five digits: 1023 bytes gives "00000", 2048
  // gives "00002", and 5 GB gives "5242880" since %05 only pads.
  std::snprintf(head, sizeof head, "%04d%02d%02d%02d%02d%c%05" PRIu64, e.year, e.month, e.day, e.hour,
                e.minute, e.is_folder ? 'd' : 'f', e.size / 1024);
  std::string line = head;
  // The depth is written as that many '|' before the '+'.
  line.append(static_cast<std::size_t>(depth), '|');
  line += '+';
  line += name_part;
  return line;
}

WriteResult WriteIndex(const std::string& folder, Format format, std::string* index_path) {
  const std::string path = JoinPath(folder, IndexFileName(format));
  if (index_path) *index_path = path;
  // Written under a new name and put in place when complete: a run that fails
  // or is stopped leaves the older index as it was.
  kit::OutputTarget target;
  // An empty name means no temporary output could be prepared.
  const std::string temp = kit::BeginOutput(path, &target);
  if (temp.empty()) return WriteResult::kCannotCreate;
  std::FILE* out = std::fopen(temp.c_str(), "wb");
  if (!out) {
    std::remove(temp.c_str());
    return WriteResult::kCannotCreate;
  }
  // A 64 KiB stdio buffer, as each line is written by two small fwrite calls.
  std::setvbuf(out, nullptr, _IOFBF, 1 << 16);
  Walker walker(out, format, folder);
  walker.Put("#NextUpdate ");
  walker.Put(format == Format::k2 ? "#FieldInfo date 12 attr 1 size 5 depth,filename,filesize,md5"
                                  : "#FieldInfo date 12 attr 1 size 5");
  walker.Walk(folder, 0);
  // The pool must be drained before the flush; until then lines of queued files are not yet
  // written.
  walker.Finish();
  // Flushed on its own: some C runtimes' fclose drops the error of its last flush.
  const bool failed = std::fflush(out) != 0 || std::ferror(out) != 0;
  unsigned long error = 0;
  // On any failure the temporary file is removed and the older index stays as it was.
  if (std::fclose(out) != 0 || failed || !kit::ReplaceTarget(temp, target.write_path, &error)) {
    std::remove(temp.c_str());
    return WriteResult::kWriteFailed;
  }
  return WriteResult::kDone;
}

}  // namespace fetmaker
