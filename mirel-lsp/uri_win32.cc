/*
 * Maps the URI's path to a Windows path and back: the '/' before a drive letter is dropped or
 * added, '/' and '\' are swapped, and UTF-8 becomes CP932 and back.
 */
#include "text.h"
#include "uri.h"

namespace mirel {

std::string NativeOfUriPath(const std::string& utf8_path) {
  std::string path = utf8_path;
  // "/C:/x" is the drive path "C:/x".
  if (path.size() >= 3 && path[0] == '/' && path[2] == ':') path.erase(0, 1);
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return ToCp932(path);
}

std::string UriPathOfNative(std::string_view native) {
  std::string path = ToUtf8(native);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (path.size() >= 2 && path[1] == ':') path.insert(path.begin(), '/');
  return path;
}

}  // namespace mirel
