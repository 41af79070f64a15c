// The catalog override file and the -SW input: every line through the line
// parser, and each text it takes through the checked formatter with the
// arguments the messages use.
#include <cstdint>
#include <string>

#include "catalog.h"
#include "fuzz_util.h"
#include "text_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  for (std::string_view line : kit::fuzz::Split(data, size, "\n", 4096)) {
    long number = 0;
    std::string text;
    if (!scribal::ParseCatalogLine(line, &number, &text)) continue;
    (void)scribal::FormatText(text, {"name.dde", 42, "word"});
    (void)scribal::FormatText(text, {});
    (void)scribal::FormatText(text, {-1, 0xFFFFFFFFul});
  }
  // The whole input as one format text.
  (void)scribal::FormatText(std::string(reinterpret_cast<const char*>(data), size), {"a", 1});
  return 0;
}
