/*
 * Command-line tool that lists, verifies or extracts a .duv package. Package wraps a PackageFile
 * and a DuvReader, prints open, read and layout faults to standard error, and records whether the
 * reader reached a clean end. Extract makes two passes. PlanExtract first reads every unit to
 * check its content, its name and the destination, and stops before anything is written if one is
 * refused. A second Package then reads the file again and streams each unit's text through a sink
 * into its file. Each command returns 0 on success and 1 otherwise.
 */
#include "pkg_app.h"

#include <cstdarg>
#include <cstdio>
#include <map>
#include <optional>

#include "console.h"
#include "duv_reader.h"
#include "file.h"
#include "output_target.h"
#include "path.h"
#include "pkg_files.h"
#include "scribal_pkg_texts.h"
#include "unit_names.h"

namespace scribal {
namespace {

namespace text = pkg_text;
using ull = unsigned long long;

// The first vsnprintf only measures, and it consumes the argument list, so the copy feeds the
// second call. Passing size()+1 lets vsnprintf put its NUL in the terminator slot std::string
// keeps, and a negative count yields an empty string.
std::string Format(const char* format, ...) {
  va_list args, again;
  va_start(args, format);
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string out(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
  if (n > 0) std::vsnprintf(out.data(), out.size() + 1, format, again);
  va_end(again);
  return out;
}

// kNone and kReadFailed have no text here: a read failure is reported by Layout with the file's
// error code instead.
const char* FaultText(DuvFault fault) {
  switch (fault) {
    case DuvFault::kShortHeader: return text::kFaultShortHeader;
    case DuvFault::kSignature: return text::kFaultSignature;
    case DuvFault::kHeaderLength: return text::kFaultHeaderLength;
    case DuvFault::kCutChunkHead: return text::kFaultCutChunkHead;
    case DuvFault::kTagComplement: return text::kFaultTagComplement;
    case DuvFault::kUnknownChunk: return text::kFaultUnknownChunk;
    case DuvFault::kChunkPastEnd: return text::kFaultChunkPastEnd;
    case DuvFault::kUnitFields: return text::kFaultUnitFields;
    case DuvFault::kIndex: return text::kFaultIndex;
    case DuvFault::kDigest: return text::kFaultDigest;
    case DuvFault::kStream: return text::kFaultStream;
    case DuvFault::kAfterStream: return text::kFaultAfterStream;
    case DuvFault::kInflatesPast: return text::kFaultInflatesPast;
    case DuvFault::kLength: return text::kFaultLength;
    case DuvFault::kLayout: return text::kFaultLayout;
    case DuvFault::kEndLength: return text::kFaultEndLength;
    case DuvFault::kAfterEnd: return text::kFaultAfterEnd;
    case DuvFault::kNone:
    case DuvFault::kReadFailed: break;
  }
  return "";
}

const char* NameText(NameFault fault) {
  switch (fault) {
    case NameFault::kEmpty: return text::kNameEmpty;
    case NameFault::kAbsolute: return text::kNameAbsolute;
    case NameFault::kDrive: return text::kNameDrive;
    case NameFault::kDots: return text::kNameDots;
    case NameFault::kEmptyComponent: return text::kNameEmptyComponent;
    case NameFault::kBadCharacter: return text::kNameBadCharacter;
    case NameFault::kTrailingDot: return text::kNameTrailingDot;
    case NameFault::kDevice: return text::kNameDevice;
    case NameFault::kAmbiguous: return text::kNameAmbiguous;
    case NameFault::kNone: break;
  }
  return "";
}

// An open package with its reader; faults are reported on standard error.
class Package {
 public:
  // reader_ is built on file_, which works because file_ is declared first and so is constructed
  // first.
  explicit Package(const std::string& path) : path_(path), reader_(file_) {}

  bool Open() {
    if (!file_.Open(path_)) {
      kit::Err(Format(text::kCannotOpen, path_.c_str(), file_.error()));
      return false;
    }
    // A failed Begin reports the header fault through Layout, which always returns false.
    return reader_.Begin() || Layout();
  }

  // The next unit; false at the end or on a fault (shown), see ended().
  bool Next(DuvUnit* unit, const DuvTextSink* sink = nullptr) {
    // A fault in a unit's content still returns true, with unit.fault set. A false result is
    // either the clean end (done) or a layout or read fault, which is printed here.
    if (reader_.Next(unit, sink)) return true;
    ended_ = reader_.done();
    if (!ended_) Layout();
    return false;
  }
  bool ended() const { return ended_; }

  void ShowUnitFault(const DuvUnit& unit) const {
    // The reader's count already includes the unit just read, so one less is its index.
    kit::Err(Format(text::kUnitFault, path_.c_str(), ull(reader_.units() - 1), ull(unit.offset), FaultText(unit.fault)));
  }
  std::uint64_t units() const { return reader_.units(); }

 private:
  bool Layout() {
    if (reader_.fault() == DuvFault::kReadFailed) {
      kit::Err(Format(text::kReadFailed, path_.c_str(), file_.error()));
    } else {
      kit::Err(Format(text::kFaultAt, path_.c_str(), ull(reader_.fault_offset()), FaultText(reader_.fault())));
    }
    return false;
  }

  std::string path_;
  PackageFile file_;
  DuvReader reader_;
  bool ended_ = false;
};

int List(const std::string& path) {
  Package package(path);
  if (!package.Open()) return 1;
  kit::Out(text::kListHead);
  bool faulty = false;
  DuvUnit unit;
  while (package.Next(&unit)) {
    kit::Out(Format(text::kListRow, unsigned(unit.index), unsigned(unit.stored_length), unsigned(unit.compressed),
                    unit.digest_ok ? text::kMd5Ok : text::kMd5Bad, unit.name.c_str()));
    // The first fault of a unit's content is shown; the listing goes on.
    if (unit.fault != DuvFault::kNone && !faulty) package.ShowUnitFault(unit);
    faulty = faulty || unit.fault != DuvFault::kNone;
  }
  // Exits with 1 when reading stopped on a fault or any unit was faulty.
  return package.ended() && !faulty ? 0 : 1;
}

int Verify(const std::string& path) {
  Package package(path);
  if (!package.Open()) return 1;
  DuvUnit unit;
  while (package.Next(&unit)) {
    // Verify stops at the first faulty unit, unlike List.
    if (unit.fault != DuvFault::kNone) {
      package.ShowUnitFault(unit);
      return 1;
    }
  }
  if (!package.ended()) return 1;
  kit::Out(Format(text::kVerified, path.c_str(), ull(package.units())));
  return 0;
}

struct Target {
  std::string name;
  std::vector<std::string> components;
  // Index into the target list of the first unit whose name matched, ignoring case; such units are
  // read but not written.
  std::optional<std::uint64_t> same_as;  // an earlier unit of the same name
};

// Appends the first `count` components, adding a separator unless the path already ends in one. An
// empty folder therefore gives a relative path: folder "out" with {sub, b.dde} and count 1 gives
// out + separator + "sub".
std::string Joined(const std::string& folder, const std::vector<std::string>& parts, std::size_t count) {
  std::string path = folder;
  for (std::size_t i = 0; i < count; ++i) {
    if (!path.empty() && !IsSeparator(path.back())) path += NativeSeparator();
    path += parts[i];
  }
  return path;
}

std::string CaseKey(const std::vector<std::string>& parts) {
  std::string key;
  for (const std::string& p : parts) {
    // Only bytes a to z are upper-cased, and each component ends in "\", so {"Sub","B.dde"} and
    // {"sub","b.dde"} share the key "SUB\B.DDE\".
    for (char c : p) key += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    key += '\\';
  }
  return key;
}

// Every unit sound, every name safe, nothing in the way: else a message and false.
bool PlanExtract(const std::string& path, const std::string& folder, bool force, std::vector<Target>* targets) {
  Package package(path);
  if (!package.Open()) return false;
  std::map<std::string, std::uint64_t> seen;
  DuvUnit unit;
  while (package.Next(&unit)) {
    if (unit.fault != DuvFault::kNone) {
      package.ShowUnitFault(unit);
      return false;
    }
    Target t;
    t.name = unit.name;
    const NameFault why = SplitStoredName(unit.name, &t.components);
    if (why != NameFault::kNone) {
      kit::Err(Format(text::kNameRefused, path.c_str(), ull(targets->size()), unit.name.c_str(), NameText(why)));
      return false;
    }
    // The first unit with a key is the one written, and later ones point back to its index.
    const auto [it, fresh] = seen.emplace(CaseKey(t.components), targets->size());
    if (!fresh) t.same_as = it->second;
    targets->push_back(std::move(t));
  }
  if (!package.ended()) return false;

  // The destination may be missing (it is created later) or a folder, but not a file.
  if (KindOf(folder) == PathKind::kFile) {
    kit::Err(Format(text::kNotPlain, folder.c_str()));
    return false;
  }
  for (const Target& t : *targets) {
    if (t.same_as) continue;
    // Checks each prefix in turn. A missing one ends the check, since everything below it will be
    // created. An intermediate prefix must be a folder. The last one may be a file only with
    // --force, and anything else there is refused.
    for (std::size_t n = 1; n <= t.components.size(); ++n) {
      const std::string at = Joined(folder, t.components, n);
      const PathKind kind = KindOf(at);
      const bool last = n == t.components.size();
      if (kind == PathKind::kMissing) break;
      if (last && kind == PathKind::kFile) {
        if (force) continue;
        kit::Err(Format(text::kExists, at.c_str()));
        return false;
      }
      if (last || kind != PathKind::kFolder) {
        kit::Err(Format(text::kNotPlain, at.c_str()));
        return false;
      }
    }
  }
  return true;
}

int Extract(const std::string& path, const std::string& folder, bool force) {
  std::vector<Target> targets;
  if (!PlanExtract(path, folder, force, &targets)) return 1;
  unsigned long error = 0;
  // The destination folder is created only after the whole plan has passed.
  if (KindOf(folder) == PathKind::kMissing && !MakeFolder(folder, &error)) {
    kit::Err(Format(text::kCannotCreateFolder, folder.c_str(), error));
    return 1;
  }
  // A new Package reads the file again from the start, in the same order as the plan.
  Package package(path);
  if (!package.Open()) return 1;
  for (const Target& t : targets) {
    DuvUnit unit;
    if (t.same_as) {
      // A skipped unit still has to be read so the reader moves on to the next one.
      if (!package.Next(&unit)) return 1;
      kit::Out(Format(text::kSkippedSameName, t.name.c_str(), ull(*t.same_as)));
      continue;
    }
    for (std::size_t n = 1; n < t.components.size(); ++n) {
      const std::string sub = Joined(folder, t.components, n);
      if (!MakeFolder(sub, &error)) {
        kit::Err(Format(text::kCannotCreateFolder, sub.c_str(), error));
        return 1;
      }
    }
    const std::string target = Joined(folder, t.components, t.components.size());
    // A file that --force replaces is written beside it and put in its place
    // when complete, so a fault in the unit or a failed write leaves it whole.
    std::string beside;
    if (force && KindOf(target) == PathKind::kFile) {
      const kit::OutputTarget old = kit::InspectOutput(target);
      // A non-zero refusal means the target cannot be replaced. Otherwise ClaimTempName names the
      // file to write beside it, and an empty result carries its error in `error`.
      if (old.refusal == 0) beside = kit::ClaimTempName(target, &error);
      if (beside.empty()) {
        kit::Err(Format(text::kCannotCreate, target.c_str(), old.refusal != 0 ? old.refusal : error));
        return 1;
      }
    }
    const std::string& write_to = beside.empty() ? target : beside;
    UnitTextFile out;
    if (!out.Create(write_to, force)) {
      kit::Err(Format(text::kCannotCreate, target.c_str(), out.error()));
      if (!beside.empty()) RemoveFile(beside);
      return 1;
    }
    bool written = true;
    // After the first failed write, the && stops calling Write for the rest of the unit.
    const DuvTextSink sink = [&](std::string_view bytes) { written = written && out.Write(bytes); };
    const bool read = package.Next(&unit, &sink);
    // The file is closed even after a failed write, so it can be removed below.
    written = out.Close() && written;
    // The old file is replaced only when the read, the content and the write all succeeded. If the
    // replace fails, the file beside it is removed and the target keeps its old content.
    if (written && !beside.empty() && read && unit.fault == DuvFault::kNone &&
        !kit::ReplaceTarget(beside, target, &error)) {
      kit::Err(Format(text::kWriteFailed, target.c_str(), error));
      RemoveFile(beside);
      return 1;
    }
    if (!read || unit.fault != DuvFault::kNone || !written) {
      // Faults that end the read were already printed by Package::Next, so only a content fault is
      // shown here.
      if (read && unit.fault != DuvFault::kNone) package.ShowUnitFault(unit);
      if (!written) kit::Err(Format(text::kWriteFailed, target.c_str(), out.error()));
      RemoveFile(write_to);  // only what this run made: the new file or the one beside
      return 1;
    }
    kit::Out(Format(text::kExtracted, t.name.c_str()));
  }
  return 0;
}

}  // namespace

// --force may appear anywhere and is taken out before counting. list and verify refuse it, each
// command needs an exact argument count, and anything else prints the usage and returns 1.
int RunPackageTool(const std::vector<std::string>& args) {
  std::vector<std::string> plain;
  bool force = false;
  for (const std::string& a : args) {
    if (a == "--force") {
      force = true;
    } else {
      plain.push_back(a);
    }
  }
  const std::string command = plain.empty() ? std::string() : plain[0];
  if (command == "list" && plain.size() == 2 && !force) return List(plain[1]);
  if (command == "verify" && plain.size() == 2 && !force) return Verify(plain[1]);
  if (command == "extract" && plain.size() == 3) return Extract(plain[1], plain[2], force);
  kit::Err(text::kUsage);
  return 1;
}

}  // namespace scribal
