/*
 * Turns file URIs into native paths and back: the scheme matches in any letter case, a host other
 * than localhost becomes a leading "//", query and fragment are dropped, escapes are decoded, and
 * the platform functions finish the path.
 */
#include "uri.h"

namespace mirel {
namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// '/' counts as unreserved so path separators stay unescaped.
bool Unreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string PathOfUri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (uri.size() < kScheme.size()) return {};
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    char c = uri[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kScheme[i]) return {};
  }
  uri.remove_prefix(kScheme.size());
  // An authority other than empty or localhost names another machine.
  const std::size_t slash = uri.find('/');
  if (slash == std::string_view::npos) return {};
  const std::string_view host = uri.substr(0, slash);
  std::string path;
  if (!host.empty() && host != "localhost") path = "//" + std::string(host);
  uri.remove_prefix(slash);
  uri = uri.substr(0, uri.find_first_of("?#"));
  for (std::size_t i = 0; i < uri.size(); ++i) {
    // A '%' not followed by two hex digits, as in a trailing "%4", is kept as it stands.
    if (uri[i] == '%' && i + 2 < uri.size() + 0 && Hex(uri[i + 1]) >= 0 && Hex(uri[i + 2]) >= 0) {
      path += static_cast<char>(Hex(uri[i + 1]) * 16 + Hex(uri[i + 2]));
      i += 2;
    } else {
      path += uri[i];
    }
  }
  // A path holding a decoded NUL is refused like a URI that is no file URI.
  if (path.find('\0') != std::string::npos) return {};
  return NativeOfUriPath(path);
}

std::string UriOfPath(std::string_view path) {
  const std::string utf8 = UriPathOfNative(path);
  std::string uri = "file://";
  static const char kDigits[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The drive's colon stays as most clients write it.
    if (Unreserved(c) || (c == ':' && i == 2 && utf8[0] == '/')) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      // Each other byte becomes three characters, e.g. a space, 0x20, gives "%20".
      uri += kDigits[c >> 4];
      uri += kDigits[c & 15];
    }
  }
  return uri;
}

}  // namespace mirel
