/*
 * Writes CP932 program text to standard output or standard error. The text is converted to UTF-8
 * through iconv only when the stream is a terminal and the user's locale uses UTF-8; otherwise the
 * bytes go out unchanged, and WriteAll repeats the write until every byte is out.
 */
#include "console.h"

#include <iconv.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>

namespace kit {
namespace {

int FdOf(Stream stream) { return stream == Stream::kOut ? STDOUT_FILENO : STDERR_FILENO; }

bool Utf8Locale() {
  // Computed once. The user's LC_CTYPE is switched in just long enough to read its codeset, and
  // then the previous setting is restored so the program's own locale is unchanged.
  static const bool utf8 = [] {
    const char* old = std::setlocale(LC_CTYPE, nullptr);
    std::string saved = old ? old : "C";
    bool result = false;
    if (std::setlocale(LC_CTYPE, "")) result = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    std::setlocale(LC_CTYPE, saved.c_str());
    return result;
  }();
  return utf8;
}

bool WriteAll(int fd, const char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t done = ::write(fd, p, n);
    if (done < 0) {
      // A write interrupted by a signal is retried.
      if (errno == EINTR) continue;
      return false;
    }
    p += done;
    n -= static_cast<std::size_t>(done);
  }
  return true;
}

}  // namespace

bool IsTextTerminal(Stream stream) { return ::isatty(FdOf(stream)) == 1 && Utf8Locale(); }

std::string Cp932ToUtf8(std::string_view cp932) {
  std::string out;
  iconv_t cd = iconv_open("UTF-8", "CP932");
  // Without a CP932 converter the bytes are returned unconverted.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(cp932);
  out.reserve(cp932.size() * 3 / 2 + 8);
  char* in = const_cast<char*>(cp932.data());
  std::size_t in_left = cp932.size();
  char buf[1024];
  while (in_left > 0) {
    char* o = buf;
    std::size_t o_left = sizeof buf;
    const std::size_t r = iconv(cd, &in, &in_left, &o, &o_left);
    out.append(buf, static_cast<std::size_t>(o - buf));
    // E2BIG only means buf is full, so the loop goes on. Any other failure adds U+FFFD and skips
    // one input byte so conversion can resume after it.
    if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
      out += "\xEF\xBF\xBD";  // undecodable byte
      ++in;
      --in_left;
    }
  }
  iconv_close(cd);
  return out;
}

bool WriteText(Stream stream, std::string_view cp932) {
  const int fd = FdOf(stream);
  if (IsTextTerminal(stream)) {
    const std::string text = Cp932ToUtf8(cp932);
    return WriteAll(fd, text.data(), text.size());
  }
  return WriteAll(fd, cp932.data(), cp932.size());
}

}  // namespace kit
