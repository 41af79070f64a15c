/*
 * Path helpers that walk text with kit::SystemCharLength, so a two-byte character is copied whole
 * and its second byte is never read as a separator. JoinInclude turns both separator kinds into
 * the native one and takes its root either from the text or from the including source's folder. It
 * then splits the rest into components, resolves "." and "..", and joins the result with the
 * native separator. StoredForm writes native separators as "\" for names kept in a package.
 */
#include "path.h"

#include <vector>

#include "double_byte.h"

namespace scribal {
namespace {

// Splits at separators (either kind when both is set), keeping characters whole.
std::vector<std::string> Components(std::string_view text, bool both) {
  // Starts with one empty part, so a leading separator or two separators in a row yield empty
  // parts, which JoinInclude drops.
  std::vector<std::string> parts(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (kit::SystemCharLength(text, i) == 2) {
      parts.back() += text.substr(i, 2);
      ++i;
    } else if (IsSeparator(text[i]) || (both && (c == '/' || c == '\\'))) {
      parts.emplace_back();
    } else {
      parts.back() += text[i];
    }
  }
  return parts;
}

}  // namespace

// Walks from the start, because whether a byte is a trail byte depends on every byte before it. A
// pos that lands on a trail byte, or past the end, gives false.
bool SeparatorAt(std::string_view path, std::size_t pos) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (i == pos) return IsSeparator(path[i]);
    if (kit::SystemCharLength(path, i) == 2) ++i;
  }
  return false;
}

std::string_view FileNamePart(std::string_view path) {
  const std::size_t sep = LastSeparator(path);
  std::string_view name = sep == std::string_view::npos ? path : path.substr(sep + 1);
  // With no separator but a root, the name follows the root. A drive-relative "C:a.dde" on Windows
  // has root length 2 and gives "a.dde".
  if (sep == std::string_view::npos && RootLength(path) > 0) name = path.substr(RootLength(path));
  return name;
}

// Only the file-name component is searched, so a dot in a folder name does not count, while a
// leading dot in the file name does.
bool HasExtension(std::string_view path) {
  const std::string_view name = FileNamePart(path);
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (kit::SystemCharLength(name, i) == 2) ++i;
    else if (name[i] == '.') return true;
  }
  return false;
}

std::string JoinInclude(std::string_view source_name, std::string_view text) {
  // Each step lets go of what it was made from: a long path is held about twice.
  std::string native;
  native.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (kit::SystemCharLength(text, i) == 2) {
      native += text.substr(i, 2);
      ++i;
    } else {
      native += (c == '/' || c == '\\') ? NativeSeparator() : text[i];
    }
  }
  std::string root;
  std::string rest;
  if (const std::size_t r = RootLength(native); r > 0) {
    root = native.substr(0, r);
    rest = native.substr(r);
  } else {
    const std::size_t sep = LastSeparator(source_name);
    // The source folder keeps its trailing separator, so "x/y/a.dde" with "..\b.dde" becomes the
    // rest "x/y/../b.dde", which resolves to "x/b.dde".
    std::string folder = sep == std::string_view::npos ? std::string() : std::string(source_name.substr(0, sep + 1));
    const std::size_t r2 = RootLength(folder);
    root = folder.substr(0, r2);
    rest = folder.substr(r2);
    rest += native;
  }
  std::string().swap(native);
  std::vector<std::string> parts = Components(rest, false);
  std::string().swap(rest);
  std::vector<std::string> kept;
  // Root plus one separator per kept part: an upper bound used only to reserve the output.
  std::size_t length = root.size();
  for (std::string& part : parts) {
    if (part.empty() || part == ".") continue;
    // ".." removes the last kept part unless there is none or it is itself "..". A relative
    // "x/../../b.dde" therefore ends as "../b.dde".
    if (part == ".." && !kept.empty() && kept.back() != "..") {
      length -= kept.back().size() + 1;
      kept.pop_back();
    } else if (part == ".." && !root.empty()) {
      continue;  // nothing above the root
    } else {
      length += part.size() + 1;
      kept.push_back(std::move(part));
    }
  }
  std::vector<std::string>().swap(parts);
  std::string out = root;
  out.reserve(length);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (i > 0) out += NativeSeparator();
    out += kept[i];
    std::string().swap(kept[i]);
  }
  return out;
}

// Only bytes that IsSeparator accepts are rewritten, so on POSIX a "\" already in a name passes
// through unchanged.
std::string StoredForm(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (kit::SystemCharLength(path, i) == 2) {
      out += path.substr(i, 2);
      ++i;
    } else {
      out += IsSeparator(path[i]) ? '\\' : path[i];
    }
  }
  return out;
}

}  // namespace scribal
