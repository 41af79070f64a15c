/*
 * Composes a picture from the layer table onto a canvas and keeps the decoded pictures by slot.
 * ComposeLayers fills the canvas with the background, then ComposeLayersFrom walks the table from
 * a given index. It skips hidden layers and layers whose slot holds no picture or an empty one.
 * DrawLayer clips each picture to the canvas and copies its rows, either whole for opaque layers
 * or leaving out pixels that equal the layer's corner colour, converted from 0x00BBGGRR to
 * 0x00RRGGBB. PictureShelf hands out positive slots, which keeps 0 free to mean none.
 */
#include "composer.h"

#include <algorithm>
#include <cstring>

namespace spotsmith {

namespace {

// 0x00BBGGRR <-> 0x00RRGGBB
uint32_t SwapRedBlue(uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

// Clipping example: x=-1 with width 2 on a 5-wide canvas gives left=0 and right=min(5,1)=1, so w=1
// and each row is read starting at source column 1.
void DrawLayer(const Pixels& src, int x, int y, bool opaque, uint32_t transparent, Pixels* canvas) {
  const int left = std::max(0, x), top = std::max(0, y);
  const int right = std::min(canvas->width, x + src.width);
  const int bottom = std::min(canvas->height, y + src.height);
  if (left >= right || top >= bottom) return;
  const int w = right - left;
  for (int row = top; row < bottom; ++row) {
    const uint32_t* s = src.Row(row - y) + (left - x);
    uint32_t* d = canvas->Row(row) + left;
    if (opaque) {
      std::memcpy(d, s, static_cast<size_t>(w) * sizeof *d);
      continue;
    }
    for (int i = 0; i < w; ++i) {
      const uint32_t p = s[i];
      d[i] = p == transparent ? d[i] : p;
    }
  }
}

}  // namespace

uint32_t CornerColour(const Pixels& p) {
  if (p.empty()) return 0;
  // Rows run top-down, so the lower-left pixel is at row height-1; the mask drops the top byte
  // before red and blue are swapped.
  return SwapRedBlue(p.At(0, p.height - 1) & 0xFFFFFF);
}

int16_t PictureShelf::Put(Pixels p) {
  while (next_ <= 0 || pictures_.count(next_)) ++next_;  // wraps past 32767
  const int16_t slot = next_++;
  pictures_[slot] = std::move(p);
  return slot;
}

const Pixels* PictureShelf::Get(int16_t slot) const {
  auto it = pictures_.find(slot);
  return it == pictures_.end() ? nullptr : &it->second;
}

void PictureShelf::Drop(int16_t slot) { pictures_.erase(slot); }

void ComposeLayers(const LayerTable& table, const PictureShelf& shelf, uint32_t background, Pixels* canvas) {
  // The background is written as given, with no red/blue swap.
  std::fill(canvas->data.begin(), canvas->data.end(), background);
  ComposeLayersFrom(table, shelf, 0, canvas);
}

void ComposeLayersFrom(const LayerTable& table, const PictureShelf& shelf, int first, Pixels* canvas) {
  for (int i = std::max(first, 0); i < table.count(); ++i) {
    const LayerEntry& e = table.at(i);
    if (e.hidden != 0) continue;
    const Pixels* p = shelf.Get(e.slot);
    if (!p || p->empty()) continue;
    DrawLayer(*p, e.x, e.y, e.opaque != 0, SwapRedBlue(e.corner & 0xFFFFFF), canvas);
  }
}

}  // namespace spotsmith
