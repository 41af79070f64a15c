/*
 * Expands printf-style directives one at a time: each is parsed, rebuilt, and handed to snprintf
 * with exactly one argument of the type the rebuilt directive names. Arguments are taken in order;
 * %% and unknown conversions take none.
 */
#include "text_format.h"

#include <algorithm>
#include <cstdio>

namespace scribal {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr int kMaxWidth = 4096;  // a width or precision beyond this is cut

}  // namespace

std::string FormatText(std::string_view format, const std::vector<FormatArg>& args) {
  std::string out;
  std::size_t next_arg = 0;
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    const std::size_t start = i++;
    std::string directive = "%";
    while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string_view::npos) directive += format[i++];
    // Flags are copied as written, while width and precision are rebuilt from values capped at
    // each digit, so %99999d runs as %4096lld; -1 marks one that was not given.
    int width = -1, precision = -1;
    if (i < format.size() && IsDigit(format[i])) {
      width = 0;
      while (i < format.size() && IsDigit(format[i])) width = std::min(kMaxWidth, width * 10 + (format[i++] - '0'));
    }
    if (i < format.size() && format[i] == '.') {
      ++i;
      precision = 0;
      while (i < format.size() && IsDigit(format[i])) precision = std::min(kMaxWidth, precision * 10 + (format[i++] - '0'));
    }
    while (i < format.size() && std::string_view("hlLqjzt").find(format[i]) != std::string_view::npos) ++i;
    // A directive cut off by the end of the format, such as a trailing %5, is printed as written.
    if (i >= format.size()) {
      out.append(format.substr(start));
      break;
    }
    const char conv = format[i++];
    if (conv == '%') {
      out += '%';
      continue;
    }
    if (std::string_view("diouxXcs").find(conv) == std::string_view::npos) {
      out.append(format.substr(start, i - start));  // not ours: printed as written
      continue;
    }
    // With no argument left the directive prints nothing, and so does every later one that needs
    // an argument.
    if (next_arg >= args.size()) continue;
    const FormatArg& arg = args[next_arg++];
    if (width >= 0) directive += std::to_string(width);
    if (precision >= 0) directive += "." + std::to_string(precision);
    const bool wants_text = conv == 's';
    std::string value;
    // A text under any conversion, or a number under %s, goes through %s, the number as its
    // decimal digits: %5d with the text ab gives three blanks then ab.
    if (wants_text || arg.is_text) {
      value = arg.is_text ? arg.text : std::to_string(arg.number);
      directive += 's';
    } else if (conv == 'c') {
      directive += 'c';
    } else {
      directive += "ll";
      directive += conv;
    }
    // Only what fits in buf is appended, because snprintf truncates and the append takes at most
    // buf.size() - 1 bytes.
    const std::size_t room = value.size() + static_cast<std::size_t>(std::max(width, 0)) + 64;
    std::string buf(room, '\0');
    int n;
    if (wants_text || arg.is_text) {
      n = std::snprintf(buf.data(), buf.size(), directive.c_str(), value.c_str());
    } else if (conv == 'c') {
      n = std::snprintf(buf.data(), buf.size(), directive.c_str(), static_cast<int>(static_cast<unsigned char>(arg.number)));
    } else if (conv == 'd' || conv == 'i') {
      // %d and %i take the low 32 bits as signed: 4294967295 prints as -1.
      n = std::snprintf(buf.data(), buf.size(), directive.c_str(), static_cast<long long>(static_cast<std::int32_t>(arg.number)));
    } else {
      // The other integer conversions take the low 32 bits as unsigned, so -1 under %x prints
      // ffffffff.
      n = std::snprintf(buf.data(), buf.size(), directive.c_str(), static_cast<unsigned long long>(static_cast<std::uint32_t>(arg.number)));
    }
    if (n > 0) out.append(buf.data(), std::min(static_cast<std::size_t>(n), buf.size() - 1));
  }
  return out;
}

}  // namespace scribal
