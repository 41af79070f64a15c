// The batch apply of the edited offsets: HPG headers are rewritten in place
// (the old file kept as ".bak"), GAO files are regenerated through the outside
// converter, and a result text lists what was done.
#pragma once

#include <string>

#include "layers.h"
#include "process.h"
#include "prompt.h"

namespace spotsmith {

// The busy (hourglass) pointer.
class BusyPointer {
 public:
  virtual ~BusyPointer() = default;
  virtual void Set(bool busy) = 0;
};

struct ApplyResult {
  int status = -9;    // 0 applied, -1 declined, -9 nothing done
  std::string text;   // for the result window; empty: nothing to show
};

// make_gao: also create a GAO beside every HPG, PNG, BMP, JPG and JPEG layer.
// The converter runs through `runner`. A file whose rewrite, rename or
// conversion fails (the converter cannot start or leaves no GAO) is left as it
// was and listed under its own heading; the other layers go on.
ApplyResult ApplyOffsets(const LayerTable& table, bool make_gao, kit::Prompt& prompt,
                         imagekit::ProcessRunner& runner, BusyPointer* busy = nullptr);

}  // namespace spotsmith
