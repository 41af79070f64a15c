/*
 * Holds up to kMaxLayers layers in a fixed array, of which the first count_ slots are live and
 * slots past count_ are kept default. AddLayer runs its checks in a set order: limit, existence,
 * shortcut, duplicate, then type and header. It reports each refusal through the prompt and asks
 * the optional loader to decode only accepted files. The reorder functions use rotate and swap, so
 * the other layers keep their relative order. Remove shifts the later layers down and blanks the
 * freed slot.
 */
#include "layers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "files.h"
#include "headers.h"
#include "paths.h"
#include "settings.h"
#include "texts.h"

namespace spotsmith {

namespace {

constexpr char kCrLf[] = "\r\n";

// Puts the path between the opening and closing marks used in every message that names a file.
std::string Quoted(std::string_view path) {
  return text::kOpen + std::string(path) + text::kClose;
}

// Clamps a 64-bit sum into int16_t, e.g. 32760 + 10 = 32770 becomes 32767.
int16_t Saturate(int64_t v) {
  return static_cast<int16_t>(std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(),
                                                  std::numeric_limits<int16_t>::max()));
}

}  // namespace

LayerEntry& LayerTable::at(int i) {
  if (!Valid(i)) throw std::out_of_range("layer index");
  return entries_[static_cast<size_t>(i)];
}

const LayerEntry& LayerTable::at(int i) const {
  if (!Valid(i)) throw std::out_of_range("layer index");
  return entries_[static_cast<size_t>(i)];
}

int LayerTable::AddLayer(const std::string& path, kit::Prompt& prompt,
                         PictureLoader* loader) {
  // The limit is checked first, so once the table is full even a missing file gets the table-full
  // message.
  if (count_ >= kMaxLayers) {
    prompt.Tell(text::kOverLimitHead + std::string(" 50") + text::kOverLimitTail + kCrLf +
                text::kNotAdded + kCrLf + Quoted(path));
    return kTableFull;
  }
  if (!imagekit::PathExists(path)) {
    prompt.Tell(text::kMissing + std::string(kCrLf) + Quoted(path));
    return kMissingFile;
  }
  // The size guard keeps substr in range; the suffix is compared lower-cased, so ".LNK" matches
  // too.
  if (path.size() >= 4 && imagekit::ToLower(std::string_view(path).substr(path.size() - 4)) == ".lnk") {
    prompt.Tell(text::kShortcut + std::string(kCrLf) + Quoted(path));
    return kAdded;
  }
  // Both sides are trimmed and lower-cased on every call, so a stored path with trailing blanks or
  // another case still counts as the same file.
  const std::string key = imagekit::ToLower(imagekit::Trim(path));
  for (int i = 0; i < count_; ++i) {
    if (imagekit::ToLower(imagekit::Trim(entries_[static_cast<size_t>(i)].path)) == key) {
      prompt.Tell(text::kDupHead + path + text::kDupTail);
      return kDuplicate;
    }
  }

  LayerEntry entry;
  entry.path = path;
  // The type is the upper-cased extension, e.g. "photo.Jpeg" gives "JPEG".
  entry.type = imagekit::ToUpper(imagekit::ExtensionOf(path));
  if (entry.type == "HPG" || entry.type == "GAO") {
    bool hpg = entry.type == "HPG";
    // Only HPG and GAO files have their offsets read; the readers write x0 and y0 directly, and
    // other types keep 0, 0.
    int status = hpg ? imagekit::ReadHpgOffset(path, &entry.x0, &entry.y0, prompt)
                     : imagekit::ReadGaoOffset(path, &entry.x0, &entry.y0, prompt);
    // A file without the expected header gets the type-specific message; any other non-zero status
    // gets the general one.
    if (status == imagekit::kNotThisType) {
      prompt.Tell(hpg ? text::kNotHpg : text::kNotGao);
      return kRefused;
    }
    if (status != 0) {
      prompt.Tell(text::kUnexpected);
      return kRefused;
    }
  } else if (entry.type != "BMP" && entry.type != "JPG" && entry.type != "JPEG" &&
             entry.type != "PNG") {
    prompt.Tell(text::kBadType);
    return kRefused;
  }
  // The current offset starts equal to the read one, so Changed() is false for a layer just added.
  entry.x = entry.x0;
  entry.y = entry.y0;
  // Without a loader, slot, size, depth and corner stay 0.
  if (loader) loader->Load(&entry);
  entries_[static_cast<size_t>(count_++)] = std::move(entry);
  return kAdded;
}

int LayerTable::MoveToFront(int i) {
  if (!Valid(i)) return i;
  // Rotating [i, count_) left by one puts layer i last, e.g. a b c d with i = 1 becomes a c d b
  // and 3 is returned.
  std::rotate(entries_.begin() + i, entries_.begin() + i + 1, entries_.begin() + count_);
  return count_ - 1;
}

int LayerTable::MoveForward(int i) {
  if (!Valid(i) || i == count_ - 1) return i;
  std::swap(entries_[static_cast<size_t>(i)], entries_[static_cast<size_t>(i + 1)]);
  return i + 1;
}

int LayerTable::MoveToBack(int i) {
  if (!Valid(i)) return i;
  // Rotating [0, i+1) right by one puts layer i first, e.g. a c d b with i = 2 becomes d a c b.
  std::rotate(entries_.begin(), entries_.begin() + i, entries_.begin() + i + 1);
  return 0;
}

int LayerTable::MoveBackward(int i) {
  if (!Valid(i) || i == 0) return i;
  std::swap(entries_[static_cast<size_t>(i)], entries_[static_cast<size_t>(i - 1)]);
  return i - 1;
}

void LayerTable::Remove(int i) {
  if (!Valid(i)) return;
  // The later layers move down one place, and the vacated last slot is reset so it holds no stale
  // path.
  std::move(entries_.begin() + i + 1, entries_.begin() + count_, entries_.begin() + i);
  entries_[static_cast<size_t>(--count_)] = LayerEntry{};
}

void LayerTable::Clear() {
  for (int i = 0; i < count_; ++i) entries_[static_cast<size_t>(i)] = LayerEntry{};
  count_ = 0;
}

bool LayerTable::AnyChanged() const {
  for (int i = 0; i < count_; ++i) {
    if (entries_[static_cast<size_t>(i)].Changed()) return true;
  }
  return false;
}

int LayerTable::ShiftLayers(const std::vector<int>& selected, int dx, int dy,
                            kit::Prompt& prompt) {
  if (selected.empty()) {
    prompt.Tell(text::kNoSelection);
    return -1;
  }
  // Invalid indices are skipped without a message, and an index listed twice is shifted twice.
  for (int i : selected) {
    if (!Valid(i)) continue;
    LayerEntry& e = entries_[static_cast<size_t>(i)];
    // The sum is formed in 64 bits, so no dx or dy can overflow before saturation.
    e.x = Saturate(int64_t{e.x} + dx);
    e.y = Saturate(int64_t{e.y} + dy);
  }
  return 0;
}

std::string LayerTable::ListLine(int i) const {
  const LayerEntry& e = at(i);
  // A flag of 0 gives the kShown mark and any other value the kHidden mark; the first mark is for
  // hidden and the second for opaque.
  return std::string(e.hidden == 0 ? text::kShown : text::kHidden) +
         (e.opaque == 0 ? text::kShown : text::kHidden) + e.path;
}

int16_t OffsetFromText(std::string_view text) {
  double v = std::nearbyint(LeadingNumber(text));
  // The negated comparison also sends a NaN to the minimum, because a NaN fails every comparison.
  if (!(v >= std::numeric_limits<int16_t>::min())) return std::numeric_limits<int16_t>::min();
  if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  return static_cast<int16_t>(v);
}

}  // namespace spotsmith
