// The offset editor's settings file parser on any bytes; what it takes is
// written out and read again.
#include <cstdint>
#include <string>

#include "settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  spotsmith::Settings s = spotsmith::DefaultSettings("C:\\kit\\");
  const spotsmith::ScreenTwips screen{15360, 11520};
  spotsmith::ParseSettings(std::string_view(reinterpret_cast<const char*>(data), size), screen, &s);
  const std::string text = spotsmith::FormatSettings(s);
  spotsmith::Settings again = spotsmith::DefaultSettings("C:\\kit\\");
  spotsmith::ParseSettings(text, screen, &again);
  (void)spotsmith::LeadingNumber(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
