// The layer table: up to 50 image files with their offsets and display flags,
// in drawing order (the end of the table is in front).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "prompt.h"

namespace spotsmith {

struct LayerEntry {
  std::string path;          // full path as added
  int16_t slot = 0;          // picture control holding the decoded image
  int32_t width = 0;
  int32_t height = 0;
  int16_t depth = 0;         // colour depth from the image loader
  uint32_t corner = 0;       // lower-left pixel colour, the transparent colour
  std::string type;          // "HPG", "GAO", "BMP", "JPG", "JPEG" or "PNG"
  int16_t x = 0, y = 0;      // current offset
  int16_t x0 = 0, y0 = 0;    // offset as read when added
  int16_t hidden = 0;        // 1 = not drawn
  int16_t opaque = 0;        // 1 = the corner colour is not transparent

  bool Changed() const { return x != x0 || y != y0; }
};

// Decodes a layer's picture for the windows and fills slot, width, height,
// depth and corner. A failed decode still adds the layer.
class PictureLoader {
 public:
  virtual ~PictureLoader() = default;
  virtual void Load(LayerEntry* entry) = 0;
};

// AddLayer statuses.
inline constexpr int kAdded = 0;
inline constexpr int kRefused = -1;     // type or header
inline constexpr int kDuplicate = -2;
inline constexpr int kMissingFile = -3;
inline constexpr int kTableFull = -5;

class LayerTable {
 public:
  static constexpr int kMaxLayers = 50;

  int count() const { return count_; }
  bool empty() const { return count_ == 0; }
  LayerEntry& at(int i);
  const LayerEntry& at(int i) const;

  // Validates one file and appends it; every refusal is told through the
  // prompt. 0 also after the shortcut refusal, when nothing is added.
  int AddLayer(const std::string& path, kit::Prompt& prompt, PictureLoader* loader);

  // Moves layer i and returns its new index: to the end (front), one place
  // towards the end, to the start (back), one place towards the start.
  int MoveToFront(int i);
  int MoveForward(int i);
  int MoveToBack(int i);
  int MoveBackward(int i);
  void Remove(int i);
  void Clear();

  bool AnyChanged() const;

  // Adds dx, dy to every selected layer (indices in table order), saturating at
  // the 16-bit range. -1 with the message when nothing is selected.
  int ShiftLayers(const std::vector<int>& selected, int dx, int dy, kit::Prompt& prompt);

  // The layer list line: shown and transparency marks, then the path.
  std::string ListLine(int i) const;

 private:
  bool Valid(int i) const { return i >= 0 && i < count_; }

  std::array<LayerEntry, kMaxLayers + 1> entries_{};
  int count_ = 0;
};

// The number an offset box holds: its leading number rounded half to even and
// narrowed to 16 bits by saturation.
int16_t OffsetFromText(std::string_view text);

}  // namespace spotsmith
