// Decodes a layer's picture: through the picture plug-in first, through the
// system image codecs when the plug-in cannot read it.
#pragma once

#include "composer.h"
#include "layers.h"
#include "outside_win32.h"

namespace spotsmith {

class SystemPictureLoader : public PictureLoader {
 public:
  SystemPictureLoader(imagekit::cSPI& spi, PictureShelf& shelf) : spi_(spi), shelf_(shelf) {}
  void Load(LayerEntry* entry) override;

 private:
  imagekit::cSPI& spi_;
  PictureShelf& shelf_;
};

// The pixels of a bitmap, as the composer takes them.
Pixels PixelsOf(HBITMAP bmp, int width, int height);

}  // namespace spotsmith
