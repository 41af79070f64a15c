/*
 * Provides the program's message texts, each looked up by number. LoadMessage first searches a
 * text catalog file beside the program, which has the program's name with an ".rc" extension, then
 * the stored texts, and otherwise returns a failure line. DumpCatalog writes the stored texts in
 * the same tab-separated line format that ParseCatalogLine reads. WriteCatalog reads such lines
 * from a stream into a CatalogWriter and commits them at the end, so the output of a dump can be
 * fed back in.
 */
#include "catalog.h"

#include <fstream>
#include <iostream>

#include "catalog_store.h"
#include "console.h"
#include "file.h"
#include "regular_file.h"
#include "path.h"
#include "text_format.h"

namespace scribal {
namespace {

constexpr long kJapanese = 0x11;
constexpr long kStringType = 6;

// Reads digits in the given base; false when there are none.
bool ReadNumber(std::string_view line, std::size_t* pos, int base, long* value) {
  std::size_t i = *pos;
  bool negative = false;
  if (base == 10 && i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
  const std::size_t first = i;
  // The value only grows while it is below 2^40. Longer runs of digits are still consumed, but the
  // value stops changing, so the unsigned sum cannot wrap.
  unsigned long long v = 0;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    if (v < (1ull << 40)) v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
  }
  // A lone sign with no digits after it also fails, because "first" is taken after the sign.
  if (i == first) return false;
  *value = negative ? -static_cast<long>(v) : static_cast<long>(v);
  *pos = i;
  return true;
}

bool Tab(std::string_view line, std::size_t* pos) {
  if (*pos >= line.size() || line[*pos] != '\t') return false;
  ++*pos;
  return true;
}

std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only the two-character sequence backslash-n becomes a newline; every other backslash is
    // copied as it is.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Newlines are the only characters escaped, so each catalog line stays on one line.
    if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

void StripLineEnd(std::string* line) {
  // Lines are read in binary mode, so a CR LF file leaves a CR at the end of each line; that CR is
  // removed here.
  if (!line->empty() && line->back() == '\r') line->pop_back();
}

}  // namespace

bool ParseCatalogLine(std::string_view line, long* number, std::string* text) {
  std::size_t pos = 0;
  long language = 0, type = 0, n = 0;
  if (!ReadNumber(line, &pos, 16, &language) || language != kJapanese) return false;
  // Only the low 16 bits of the type are compared, so 65542 matches just as 6 does.
  if (!Tab(line, &pos) || !ReadNumber(line, &pos, 10, &type) || static_cast<unsigned short>(type) != kStringType) return false;
  if (!Tab(line, &pos) || !ReadNumber(line, &pos, 10, &n)) return false;
  if (!Tab(line, &pos)) return false;
  *number = n;
  *text = Unescape(line.substr(pos));
  return true;
}

std::string OverridePath(const std::string& program) { return kit::ReplaceExtension(program, ".rc", Separators()); }

std::string LoadMessage(int number) {
  const std::string program = ProgramPath();
  if (!program.empty()) {
    const std::string path = OverridePath(program);
    std::ifstream in;
    // When the path is not a regular file, the stream is never opened and the loop below does not
    // run.
    if (kit::IsRegularFile(path)) in.open(path, std::ios::binary);
    std::string line, text;
    long n = 0;
    while (in && std::getline(in, line)) {
      StripLineEnd(&line);
      // The first line with the wanted number and a non-empty text wins; an empty override falls
      // through to the stored text.
      if (ParseCatalogLine(line, &n, &text) && n == number && !text.empty()) return text;
    }
  }
  std::string text;
  unsigned long error = 0;
  if (LoadStoredText(number, &text, &error) && !text.empty()) return text;
  return FormatText("string resource(%d) load Failure(%d)", {number, error});
}

bool DumpCatalog() {
  const std::string program = ProgramPath();
  if (program.empty()) {
    kit::Out(FormatText(LoadMessage(302), {program, SystemError()}));
    return false;
  }
  std::string out;
  // Every number from 1 to 1999 is tried; a number with no text, or whose load fails, is left out.
  for (int n = 1; n <= 1999; ++n) {
    std::string text;
    unsigned long error = 0;
    if (!LoadStoredText(n, &text, &error) || text.empty()) continue;
    out += FormatText("%04x\t%d\t%d\t%s\n", {kJapanese, kStringType, n, Escape(text)});
  }
  // All the lines are gathered first and written in a single call, so a failed write is reported
  // once.
  if (!kit::Out(out)) {
    kit::Err(FormatText(LoadMessage(301), {"stdout", SystemError()}));
    return false;
  }
  return true;
}

bool WriteCatalog(std::istream& in) {
  const std::string program = ProgramPath();
  unsigned long error = 0;
  std::unique_ptr<CatalogWriter> writer = CatalogWriter::Open(program, &error);
  if (!writer) {
    kit::Out(FormatText(LoadMessage(300), {program, error}));
    return false;
  }
  std::string line, text;
  long n = 0;
  while (std::getline(in, line)) {
    StripLineEnd(&line);
    // Lines that do not parse, and lines numbered 0, are skipped without any message.
    if (!ParseCatalogLine(line, &n, &text) || n == 0) continue;
    // A failed Put is reported, and the remaining lines are still written.
    if (!writer->Put(n, text, &error)) kit::Out(FormatText(LoadMessage(305), {n, program, error}));
  }
  // A commit that failed leaves the old catalog; it is reported, never taken for success.
  if (!writer->Commit(&error)) {
    kit::Out(FormatText(LoadMessage(300), {program, error}));
    return false;
  }
  return true;
}

bool WriteCatalog() {
  // Untying cin from cout keeps each read from flushing the output first.
  std::cin.tie(nullptr);
  return WriteCatalog(std::cin);
}

}  // namespace scribal
