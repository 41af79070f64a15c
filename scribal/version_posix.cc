/*
 * Fills the version data from the numbers in version_numbers.h, so here it never returns false and
 * never marks a debug build.
 */
#include "version.h"
#include "version_numbers.h"

namespace scribal {

bool ReadVersionData(VersionData* v) {
  const unsigned product[4] = {SCRIBAL_PRODUCT_VERSION};
  const unsigned file[4] = {SCRIBAL_FILE_VERSION};
  for (int i = 0; i < 4; ++i) {
    v->product[i] = product[i];
    v->file[i] = file[i];
  }
  v->debug = false;
  return true;
}

}  // namespace scribal
