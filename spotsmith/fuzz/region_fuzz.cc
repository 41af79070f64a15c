// The region state machine on a random sequence of clicks, drags, kind and mode
// changes; five bytes per step: the action and a point.
#include <cstdint>

#include "region_editor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  spotsmith::RegionEditor editor;
  for (std::size_t i = 0; i + 5 <= size; i += 5) {
    const spotsmith::Point p{static_cast<int16_t>(data[i + 1] | data[i + 2] << 8),
                             static_cast<int16_t>(data[i + 3] | data[i + 4] << 8)};
    switch (data[i] % 9) {
      case 0: editor.MouseMove(p, true); break;
      case 1: editor.MouseMove(p, false); break;
      case 2: editor.LeftButtonUp(p); break;
      case 3: editor.DoubleClick(); break;
      case 4: editor.SetKind(static_cast<spotsmith::RegionKind>(data[i + 1] % 3)); break;
      case 5: editor.Clear(); break;
      case 6: editor.Decide(); break;
      case 7: editor.SetMode(data[i + 1] % 4 - 1); break;
      default: (void)editor.Outline(); break;
    }
  }
  (void)editor.Decide();
  return 0;
}
