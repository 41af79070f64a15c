/*
 * Applies the edited layer offsets in two passes over the layer table. The first writes changed
 * HPG offsets into their headers and sorts every layer into an outcome. The second regenerates
 * each existing GAO and, with make_gao, converts HPG, PNG, BMP, JPG and JPEG images; a failed
 * regeneration becomes kFailed. The outcomes then become headed blocks of quoted paths in the
 * result text. BusyScope keeps the busy pointer set from start to finish.
 */
#include "apply.h"

#include <vector>

#include "files.h"
#include "headers.h"
#include "numtext.h"
#include "outside.h"
#include "output_target.h"
#include "paths.h"
#include "texts.h"

namespace spotsmith {

namespace {

constexpr char kCrLf[] = "\r\n";

std::string Quoted(std::string_view path) {
  return text::kOpen + std::string(path) + text::kClose;
}

// Sets the busy pointer for its lifetime; Restore() ends it early.
class BusyScope {
 public:
  explicit BusyScope(BusyPointer* busy) : busy_(busy) {
    if (busy_) busy_->Set(true);
  }
  ~BusyScope() { Restore(); }
  // busy_ is cleared, so the destructor after an early Restore does nothing.
  void Restore() {
    if (busy_) busy_->Set(false);
    busy_ = nullptr;
  }

 private:
  BusyPointer* busy_;
};

enum class Outcome { kNone, kUpdated, kMissing, kNoCoordinates, kFailed };

bool MakesGao(const std::string& type) {
  return type == "HPG" || type == "PNG" || type == "BMP" || type == "JPG" || type == "JPEG";
}

// The GAO regenerated with the layer's offset: the file is renamed to
// folder + base + ".bak" and converted back into its folder. A read-only GAO
// is left alone. When the converter cannot run, fails or leaves no GAO, what
// it left is removed and the original is put back.
bool RegenerateGao(const LayerEntry& e, imagekit::ProcessRunner& runner) {
  const std::string base = imagekit::BaseNameOf(e.path);
  if (base.empty()) return false;
  // A nonzero refusal, as for a read-only or held-open GAO, leaves the file untouched and counts
  // as failed.
  if (kit::InspectOutput(e.path).refusal != 0) return false;
  const std::string folder = imagekit::ShortPathOf(imagekit::FolderOf(e.path));
  const std::string src = folder + base + ".bak";
  if (imagekit::PathExists(src)) imagekit::RemoveFile(src);
  if (imagekit::RenameFile(e.path, src) != 0) return false;
  // The converter reads the renamed copy and writes base.GAO into the folder again with the
  // layer's offsets.
  int rc = imagekit::RunConverter(src, folder, e.x, e.y, e.opaque, runner);
  if (rc == 0 && imagekit::PathExists(e.path)) return true;
  // Anything in the GAO's place now was left by the failed run.
  if (kit::InspectOutput(e.path).exists) imagekit::RemoveFile(e.path);
  imagekit::RenameFile(src, e.path);
  return false;
}

// A new GAO beside the image, named after its base name; an older one is kept
// when no new one comes.
bool GenerateGao(const LayerEntry& e, imagekit::ProcessRunner& runner) {
  const std::string base = imagekit::BaseNameOf(e.path);
  if (base.empty()) return false;
  const std::string folder = imagekit::ShortPathOf(imagekit::FolderOf(e.path));
  // The converter reads the image itself; the layer counts as generated only when MakeInPlaceOf
  // reports kMade.
  return imagekit::MakeInPlaceOf(folder + base + ".GAO", [&] {
           return imagekit::RunConverter(folder + imagekit::FileNameOf(e.path), folder, e.x, e.y, e.opaque, runner) ==
                  0;
         }) == imagekit::MadeInPlace::kMade;
}

void AddBlock(std::string* out, std::initializer_list<const char*> heads,
              const std::string& list) {
  // Each heading ends with CRLF; the list's own last CRLF plus the one added after it leaves a
  // blank line after the block.
  if (list.empty()) return;
  for (const char* h : heads) *out += std::string(h) + kCrLf;
  *out += list + kCrLf;
}

}  // namespace

ApplyResult ApplyOffsets(const LayerTable& table, bool make_gao, kit::Prompt& prompt,
                         imagekit::ProcessRunner& runner, BusyPointer* busy) {
  BusyScope pointer(busy);
  ApplyResult result;
  if (table.empty()) return result;

  std::string errors;
  for (int i = 0; i < table.count(); ++i) {
    const LayerEntry& e = table.at(i);
    // Every negative offset is collected first, so one message lists all of them with their values
    // and nothing is written.
    if (e.x < 0 || e.y < 0) {
      errors += Quoted(e.path) + kCrLf + "X=" + Number(e.x) + " " + "Y=" + Number(e.y) + kCrLf;
    }
  }
  if (!errors.empty()) {
    pointer.Restore();
    prompt.Tell(text::kBadOffsets + std::string(kCrLf) + text::kNotUpdated + kCrLf + errors);
    return result;
  }

  // status stays -9 on this return and the one above; with make_gao, an unchanged table still goes
  // on because images are converted anyway.
  if (!table.AnyChanged() && !make_gao) {
    pointer.Restore();
    prompt.Tell(text::kUnchanged);
    return result;
  }

  // The question comes only when no GAO files are made; any answer other than Yes returns -1.
  if (!make_gao) {
    kit::Box box;
    box.text = text::kAskApply;
    box.title = text::kAskApplyTitle;
    box.buttons = kit::Buttons::kYesNo;
    box.icon = kit::Icon::kCritical;
    box.second_default = true;
    if (prompt.Show(box) != kit::Answer::kYes) {
      prompt.Tell(text::kDeclined);
      pointer.Restore();
      result.status = -1;
      return result;
    }
  }

  const int n = table.count();
  std::vector<Outcome> outcome(static_cast<size_t>(n), Outcome::kNone);
  std::vector<bool> generated(static_cast<size_t>(n), false);
  std::vector<bool> not_generated(static_cast<size_t>(n), false);

  for (int i = 0; i < n; ++i) {
    const LayerEntry& e = table.at(i);
    Outcome& o = outcome[static_cast<size_t>(i)];
    // An unchanged HPG stays kNone and is listed in no outcome block.
    if (e.type == "HPG") {
      if (!e.Changed()) continue;
      if (!imagekit::PathExists(e.path)) {
        o = Outcome::kMissing;
      } else {
        o = imagekit::WriteHpgOffset(e.path, e.x, e.y) == 0 ? Outcome::kUpdated : Outcome::kFailed;
      }
    } else if (e.type == "GAO") {
      // A GAO is only looked for here; the second pass rewrites it, and a failure there turns
      // kUpdated into kFailed.
      o = imagekit::PathExists(e.path) ? Outcome::kUpdated : Outcome::kMissing;
    } else {
      o = Outcome::kNoCoordinates;
    }
  }

  for (int i = 0; i < n; ++i) {
    const LayerEntry& e = table.at(i);
    const size_t k = static_cast<size_t>(i);
    // A missing file and an HPG whose header could not be written are not converted; an HPG
    // written above reaches the converter with its new offset.
    if (outcome[k] == Outcome::kFailed || !imagekit::PathExists(e.path)) continue;
    // This pass goes by the file's extension in any case, so every existing GAO is regenerated
    // even when its offsets did not change.
    const std::string ext = imagekit::ToUpper(imagekit::ExtensionOf(e.path));
    if (ext == "GAO") {
      if (!RegenerateGao(e, runner)) outcome[k] = Outcome::kFailed;
    } else if (make_gao && MakesGao(ext)) {
      if (GenerateGao(e, runner)) {
        generated[k] = true;
      } else {
        not_generated[k] = true;
      }
    }
  }

  std::string updated, missing, no_coordinates, made, failed;
  for (int i = 0; i < n; ++i) {
    const size_t k = static_cast<size_t>(i);
    const std::string line = Quoted(table.at(i).path) + kCrLf;
    switch (outcome[k]) {
      case Outcome::kUpdated: updated += line; break;
      case Outcome::kMissing: missing += line; break;
      case Outcome::kNoCoordinates: no_coordinates += line; break;
      case Outcome::kFailed: failed += line; break;
      case Outcome::kNone: break;
    }
    if (generated[k]) made += line;
    // A failed conversion is added only when the layer is not already under failed; an image can
    // still appear in two blocks, such as generated and no coordinates.
    if (not_generated[k] && outcome[k] != Outcome::kFailed) failed += line;
  }

  // Blocks follow a fixed order: generated, updated, missing, no coordinates, failed.
  AddBlock(&result.text, {text::kGenerated}, made);
  AddBlock(&result.text, {text::kUpdated}, updated);
  AddBlock(&result.text, {text::kMissingHead, text::kMissingNote}, missing);
  AddBlock(&result.text, {text::kNoCoordHead, text::kNoCoordNote}, no_coordinates);
  AddBlock(&result.text, {text::kFailedHead, text::kFailedNote}, failed);
  pointer.Restore();
  // Status is 0 whenever the apply ran, even when some layers failed.
  result.status = 0;
  return result;
}

}  // namespace spotsmith
