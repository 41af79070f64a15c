/*
 * Formats declarations as tab-separated listing lines and as an extended ctags tags file. OneLine
 * turns tab, LF and CR into spaces so no field breaks a line. KindName and KindLetter map each
 * kind to a word or a letter, with kVar as the fall-through.
 */
#include "scan_output.h"

#include <algorithm>
#include <tuple>

namespace sprigwell {
namespace {

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

char KindLetter(DeclKind kind) {
  switch (kind) {
    case DeclKind::kAction: return 'a';
    case DeclKind::kFunction: return 'f';
    case DeclKind::kVar: break;
  }
  return 'v';
}

}  // namespace

const char* KindName(DeclKind kind) {
  switch (kind) {
    case DeclKind::kAction: return "action";
    case DeclKind::kFunction: return "function";
    case DeclKind::kVar: break;
  }
  return "var";
}

std::string DeclarationLine(const Declaration& decl, bool bold) {
  std::string line = KindName(decl.kind);
  line += '\t';
  line += std::to_string(decl.line);
  line += bold ? "\t1\t" : "\t0\t";
  line += OneLine(decl.name);
  line += '\t';
  line += OneLine(decl.display);
  line += '\n';
  return line;
}

bool FitsTagsFile(const std::string& path) { return path.find_first_of("\t\n\r") == std::string::npos; }

std::string TagsFile(std::vector<TagEntry> entries) {
  // Names are flattened before sorting so the order matches the bytes written; file paths are not
  // flattened, so callers check them with FitsTagsFile.
  for (TagEntry& e : entries) e.name = OneLine(std::move(e.name));
  // Sorted by name, then file, then line; entries equal in all three keep their input order.
  std::stable_sort(entries.begin(), entries.end(), [](const TagEntry& a, const TagEntry& b) {
    return std::tie(a.name, a.file, a.line) < std::tie(b.name, b.file, b.line);
  });
  std::string out =
      "!_TAG_FILE_FORMAT\t2\t/extended format; --format=1 will not append ;\" to lines/\n"
      "!_TAG_FILE_SORTED\t1\t/0=unsorted, 1=sorted, 2=foldcase/\n"
      "!_TAG_FILE_ENCODING\tcp932\t//\n"
      "!_TAG_KIND_DESCRIPTION\ta,action\t/actions/\n"
      "!_TAG_KIND_DESCRIPTION\tf,function\t/functions/\n"
      "!_TAG_KIND_DESCRIPTION\tv,variable\t/variables/\n"
      "!_TAG_PROGRAM_NAME\tsprigwell-scan\t//\n";
  for (const TagEntry& e : entries) {
    out += e.name;
    out += '\t';
    out += e.file;
    out += '\t';
    out += std::to_string(e.line);
    out += ";\"\t";
    out += KindLetter(e.kind);
    out += '\n';
  }
  return out;
}

}  // namespace sprigwell
