#include "paths.h"

namespace imagekit {

namespace {

bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Positions of single-byte characters equal to one of `chars`, scanning CP932
// so that a trail byte 0x5C of a double-byte character is never taken for "\".
template <typename F>
void ForEachSingle(std::string_view s, F&& f) {
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (IsLead(c) && i + 1 < s.size()) {
      ++i;
      continue;
    }
    f(i, s[i]);
  }
}

size_t LastOf(std::string_view s, std::string_view chars) {
  size_t found = std::string_view::npos;
  ForEachSingle(s, [&](size_t i, char c) {
    if (chars.find(c) != std::string_view::npos) found = i;
  });
  return found;
}

}  // namespace

size_t FindDirSep(std::string_view path, size_t from) {
  size_t found = std::string_view::npos;
  ForEachSingle(path, [&](size_t i, char c) {
    if (found == std::string_view::npos && i >= from && c == '\\') found = i;
  });
  return found;
}

std::string ExtensionOf(std::string_view path) {
  size_t dot = LastOf(path, ".");
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

std::string FileNameOf(std::string_view path) {
  size_t sep = LastOf(path, "\\");
  return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string FolderOf(std::string_view path) {
  size_t sep = LastOf(path, "\\");
  return std::string(sep == std::string_view::npos ? path : path.substr(0, sep + 1));
}

std::string BaseNameOf(std::string_view path) {
  size_t sep = LastOf(path, "\\/");
  if (sep == std::string_view::npos) return {};
  std::string_view name = path.substr(sep + 1);
  if (name.size() < 5) return {};
  size_t dot = std::string_view::npos;
  ForEachSingle(name, [&](size_t i, char c) {
    if (c == '.' && dot == std::string_view::npos) dot = i;
  });
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

std::string AddDirSep(std::string_view path) {
  std::string out(path);
  if (LastOf(out, "\\") != out.size() - 1 || out.empty()) out += '\\';
  return out;
}

std::string AddQuotesToFN(std::string_view path) {
  if (path.find_first_of(" ,") == std::string_view::npos) return std::string(path);
  return "\"" + std::string(path) + "\"";
}

std::string UpperExtension(std::string_view path) {
  size_t mark = LastOf(path, ".\\/");
  if (mark == std::string_view::npos || path[mark] != '.') return {};
  return ToUpper(path.substr(mark + 1));
}

std::string ToUpper(std::string_view text) {
  std::string out(text);
  ForEachSingle(out, [&](size_t i, char c) {
    if (c >= 'a' && c <= 'z') out[i] = static_cast<char>(c - 'a' + 'A');
  });
  return out;
}

std::string ToLower(std::string_view text) {
  std::string out(text);
  ForEachSingle(out, [&](size_t i, char c) {
    if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
  });
  return out;
}

std::string Trim(std::string_view text) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  size_t e = text.find_last_not_of(' ');
  return std::string(text.substr(b, e - b + 1));
}

std::string Trimmed(long value) { return std::to_string(value); }

}  // namespace imagekit
