// The composed picture: the visible layers drawn in table order at their
// offsets, each with its lower-left colour transparent unless it is opaque.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "layers.h"

namespace spotsmith {

// Pixels as 0x00RRGGBB, rows top-down.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> data;

  Pixels() = default;
  Pixels(int w, int h, uint32_t fill = 0) : width(w), height(h), data(static_cast<size_t>(w) * h, fill) {}
  uint32_t At(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
  uint32_t* Row(int y) { return data.data() + static_cast<size_t>(y) * width; }
  const uint32_t* Row(int y) const { return data.data() + static_cast<size_t>(y) * width; }
  bool empty() const { return data.empty(); }
};

// The colour of a picture's lower-left pixel as a layer's corner colour
// (0x00BBGGRR, as the system writes colours); 0 for an empty picture.
uint32_t CornerColour(const Pixels& p);

// The decoded pictures of the layers, by slot. Slot 0 means none.
class PictureShelf {
 public:
  // Keeps the picture and returns its new slot.
  int16_t Put(Pixels p);
  const Pixels* Get(int16_t slot) const;
  void Drop(int16_t slot);
  void DropAll() { pictures_.clear(); }

 private:
  std::map<int16_t, Pixels> pictures_;
  int16_t next_ = 1;
};

// Fills `canvas` with `background` and draws the visible layers of the table in
// order, layer i's top-left corner at its (x, y); parts outside the canvas are
// cut off. A pixel of exactly the corner colour leaves what lies below visible
// unless the layer is opaque.
void ComposeLayers(const LayerTable& table, const PictureShelf& shelf, uint32_t background, Pixels* canvas);

// Draws the visible layers first..count-1 over what `canvas` holds (a canvas
// composed from the layers below them), the same as composing all.
void ComposeLayersFrom(const LayerTable& table, const PictureShelf& shelf, int first, Pixels* canvas);

}  // namespace spotsmith
