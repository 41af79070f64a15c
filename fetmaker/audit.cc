/*
 * Compares a folder with its format-2 index. IndexReader parses the index into a map of entries
 * keyed by "/"-joined relative names, keeping their index order. FolderAudit then walks the folder
 * with the writer's skip rules, marks each matching entry as seen, and queues file hashes on a
 * pool whose second functions compare digests. Finish drains the pool and then reports every entry
 * never seen. Audit opens the index, runs these steps in that order, and maps the outcome to an
 * AuditResult; kDiffers means at least one finding went through Report.
 */
#include "audit.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <unordered_map>

#include "digest.h"
#include "folder.h"
#include "index.h"
#include "ordered_pool.h"

namespace fetmaker {
namespace {

// One index entry; `seen` is set by the walk when an entry of the same name and kind is found
// there.
struct Listed {
  bool folder = false;
  std::string digest;  // "bytes,md5", or empty when the file could not be read
  std::string shown;   // native path
  bool seen = false;
};

// An empty string is not a number, so an empty bytes field is rejected.
bool IsDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Only lowercase hex counts, as DigestSuffix writes it; any other tail is left as part of the
// name.
bool IsHex32(std::string_view s) {
  if (s.size() != 32) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// The listed entries by key (names joined with "/"), in index order.
class IndexReader {
 public:
  // False with the line number in `bad_line` for a line that is not an index line.
  bool Read(std::FILE* in, int* bad_line) {
    std::string line;
    int number = 0;
    std::vector<std::string> folders;  // names of the folders above the current depth
    while (NextLine(in, &line)) {
      ++number;
      // Both header lines must match the writer's text exactly, including the trailing space of
      // the first.
      if (number == 1 && line == "#NextUpdate ") continue;
      if (number == 2 && line == "#FieldInfo date 12 attr 1 size 5 depth,filename,filesize,md5") continue;
      if (number <= 2 || !Entry(line, &folders)) {
        *bad_line = number;
        return false;
      }
    }
    if (number < 2) *bad_line = number + 1;
    return number >= 2;
  }

  std::unordered_map<std::string, Listed> listed;
  std::vector<std::string> order;

 private:
  // Returns false only at end of file with nothing read, so a last line without a line end still
  // counts; a trailing '\r' of a "\r\n" end is dropped.
  static bool NextLine(std::FILE* in, std::string* line) {
    line->clear();
    int c;
    while ((c = std::fgetc(in)) != EOF && c != '\n') line->push_back(static_cast<char>(c));
    if (c == EOF && line->empty()) return false;
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return true;
  }

  // `folders` is cut back to this line's depth, so a line may go at most one level deeper than the
  // line before it; e.g. depth 2 right after a top-level file fails.
  bool Entry(std::string_view line, std::vector<std::string>* folders) {
    // date (12 digits), kind, size (5 or more digits), depth bars, "+", name part
    if (line.size() < 12 + 1 + 5 + 1 || !IsDigits(line.substr(0, 12))) return false;
    const char kind = line[12];
    if (kind != 'd' && kind != 'f') return false;
    std::size_t at = 13;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') ++at;
    // Fewer than five size digits is rejected; more are accepted, as EntryLine writes them from
    // 100000 KB on.
    if (at - 13 < 5) return false;
    std::size_t depth = 0;
    while (at < line.size() && line[at] == '|') ++at, ++depth;
    if (at >= line.size() || line[at] != '+' || depth > folders->size()) return false;
    std::string_view name = line.substr(at + 1);
    Listed entry;
    entry.folder = kind == 'd';
    if (!entry.folder) {
      // "name,bytes,md5" when the file was read; a name may hold commas itself.
      const std::size_t md5_comma = name.rfind(',');
      const std::size_t bytes_comma = md5_comma == 0 || md5_comma == std::string_view::npos
                                          ? std::string_view::npos
                                          : name.rfind(',', md5_comma - 1);
      // If the tail is not digits then 32 hex digits, the whole text stays the name and the digest
      // stays empty.
      if (bytes_comma != std::string_view::npos && IsHex32(name.substr(md5_comma + 1)) &&
          IsDigits(name.substr(bytes_comma + 1, md5_comma - bytes_comma - 1))) {
        entry.digest = std::string(name.substr(bytes_comma + 1));
        name = name.substr(0, bytes_comma);
      }
    }
    if (name.empty()) return false;
    folders->resize(depth);
    std::string key, shown;
    // key always joins with "/", while shown uses the platform separator through JoinPath.
    for (const std::string& f : *folders) {
      key += f + "/";
      shown = shown.empty() ? f : JoinPath(shown, f);
    }
    key += name;
    entry.shown = shown.empty() ? std::string(name) : JoinPath(shown, std::string(name));
    if (entry.folder) folders->emplace_back(name);
    // A repeated key keeps its first entry and its first place in `order`.
    if (listed.emplace(key, entry).second) order.push_back(std::move(key));
    return true;
  }
};

class FolderAudit {
 public:
  // report_ holds a reference to the caller's function, which must outlive the audit.
  FolderAudit(const std::string& top, IndexReader& index, const std::function<void(const Finding&)>& report)
      : index_(index), report_(report), trail_(top), pool_(kit::CoreCount(), 4096) {}

  void Walk(const std::string& folder, const std::string& key_prefix, const std::string& shown_prefix, int depth) {
    ListFolder(folder, [&](const Entry& e) {
      // The writer's own skip rule, so index files and index temporaries at the top are never
      // reported as unlisted.
      if (LeftOut(e.name, depth)) return;
      const std::string path = JoinPath(folder, e.name);
      const std::string key = key_prefix + e.name;
      const std::string shown = shown_prefix.empty() ? e.name : JoinPath(shown_prefix, e.name);
      auto it = index_.listed.find(key);
      // An entry of the other kind counts as absent: the one found is reported unlisted, and the
      // listed one stays unseen and is later reported missing.
      Listed* listed = it != index_.listed.end() && it->second.folder == e.is_folder ? &it->second : nullptr;
      if (listed) listed->seen = true;
      if (e.is_folder) {
        if (!listed) Report({Finding::kUnlisted, shown, true, {}, {}});
        // A folder already on the walk path, reached through a link, is not walked again.
        if (trail_.Enter(e.id)) {
          Walk(path, key + "/", shown, depth + 1);
          trail_.Leave(e.id);
        }
        return;
      }
      if (!listed) {
        Report({Finding::kUnlisted, shown, false, {}, {}});
        return;
      }
      auto digest = std::make_shared<FileDigest>();
      // The digest is shared between both functions, so it stays alive from the hashing until the
      // comparison.
      pool_.Add([digest, path] { *digest = DigestFile(path); },
                [this, digest, shown, want = listed->digest] {
                  const std::string suffix = DigestSuffix(*digest);
                  // Dropping the leading comma turns ",bytes,md5" into the "bytes,md5" form kept
                  // in Listed::digest; an unread file gives empty.
                  const std::string have = suffix.empty() ? std::string() : suffix.substr(1);
                  // A file unreadable now whose entry had no digest matches (both empty); with a
                  // listed digest it is kUnreadable, not kChanged.
                  if (!digest->read && !want.empty()) {
                    Report({Finding::kUnreadable, shown, false, want, {}});
                  } else if (have != want) {
                    Report({Finding::kChanged, shown, false, want, have});
                  }
                });
    });
  }

  // The pool is flushed first, so every file comparison has run before missing entries are
  // reported in index order.
  bool Finish() {
    pool_.Flush();
    for (const std::string& key : index_.order) {
      const Listed& l = index_.listed.at(key);
      if (!l.seen) Report({Finding::kMissing, l.shown, l.folder, {}, {}});
    }
    return differs_;
  }

 private:
  // Every finding passes here, so differs_ is true exactly when at least one was reported.
  void Report(const Finding& f) {
    differs_ = true;
    report_(f);
  }

  IndexReader& index_;
  const std::function<void(const Finding&)>& report_;
  WalkTrail trail_;
  bool differs_ = false;
  kit::OrderedPool pool_;
};

}  // namespace

// index_path is filled before the open, so the caller can name it even for kNoIndex.
AuditSummary Audit(const std::string& folder, const std::function<void(const Finding&)>& report) {
  AuditSummary summary;
  summary.index_path = JoinPath(folder, IndexFileName(Format::k2));
  // Binary mode, so the reader sees each '\r' and strips it itself.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(summary.index_path.c_str(), "rb"), std::fclose);
  if (!in) {
    summary.result = AuditResult::kNoIndex;
    return summary;
  }
  IndexReader index;
  if (!index.Read(in.get(), &summary.bad_line)) {
    summary.result = AuditResult::kBadIndex;
    return summary;
  }
  // The index file is closed before the walk starts.
  in.reset();
  FolderAudit audit(folder, index, report);
  audit.Walk(folder, "", "", 0);
  summary.result = audit.Finish() ? AuditResult::kDiffers : AuditResult::kMatches;
  return summary;
}

}  // namespace fetmaker
