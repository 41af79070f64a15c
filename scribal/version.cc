/*
 * Turns version data into the banner text, reading it through the platform's ReadVersionData; when
 * there is no version data, the text is empty.
 */
#include "version.h"

#include "text_format.h"

namespace scribal {

std::string FormatVersion(const VersionData& v) {
  std::string text = FormatText("%d.%d%d rel.%d", {v.product[0], v.product[1], v.product[2], v.file[0]});
  if (v.product[3] != 0) text += FormatText("%s%d", {" beta", v.product[3]});
  if (v.debug) text += " debug";
  return text;
}

std::string BuildVersionString() {
  VersionData v;
  return ReadVersionData(&v) ? FormatVersion(v) : std::string();
}

}  // namespace scribal
