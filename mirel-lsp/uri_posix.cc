/*
 * Native paths here are the URI's decoded path, unchanged in both directions.
 */
#include "uri.h"

namespace mirel {

std::string NativeOfUriPath(const std::string& utf8_path) { return utf8_path; }
std::string UriPathOfNative(std::string_view native) { return std::string(native); }

}  // namespace mirel
