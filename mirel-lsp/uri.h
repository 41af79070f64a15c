// file: URIs of the protocol and the native paths of the engines.
#pragma once

#include <string>
#include <string_view>

namespace mirel {

// The native path of a file URI (CP932 on Windows); empty when it is no file URI.
std::string PathOfUri(std::string_view uri);
// The file URI of a native path.
std::string UriOfPath(std::string_view path);

// Platform parts (uri_posix.cc, uri_win32.cc): the URI's decoded path (UTF-8,
// "/" separators, "/C:/x" for a drive) to a native path, and back.
std::string NativeOfUriPath(const std::string& utf8_path);
std::string UriPathOfNative(std::string_view native);

}  // namespace mirel
