// Linux stand-in for the profile calls, with the same answers: lines are trimmed,
// blank lines and ";" comments are left out, section names match without regard
// to ASCII case and the first section of a name wins.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "ascii.h"
#include "file_closer.h"
#include "platform.h"
#include "regular_file.h"

namespace sprigwell {
namespace {

bool IsProfileSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x1A; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsProfileSpace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && IsProfileSpace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  std::string cwd(4096, '\0');
  if (::getcwd(cwd.data(), cwd.size()) == nullptr) return path;
  cwd.resize(std::char_traits<char>::length(cwd.c_str()));
  return cwd + "/" + path;
}

std::uint64_t LastWriteTime(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
  constexpr std::uint64_t kUnixEpoch = 116444736000000000ull;  // 1970-01-01 in FILETIME units
  return kUnixEpoch + static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 10000000ull +
         static_cast<std::uint64_t>(st.st_mtim.tv_nsec) / 100;
}

std::string ReadProfileSection(const std::string& ini, const std::string& section, std::size_t capacity) {
  if (!kit::IsRegularFile(ini)) return std::string();
  std::unique_ptr<std::FILE, kit::FileCloser> file(std::fopen(ini.c_str(), "rb"));
  if (!file) return std::string();
  const std::string_view wanted = Trim(section);
  // Only the start of a line can matter: a longer line is no header of the
  // wanted name, and inside the section it overflows the buffer anyway.
  const std::size_t keep = capacity + wanted.size() + 64;

  std::string out;
  bool inside = false, done = false;
  std::string line;           // its first `keep` bytes
  std::size_t length = 0;     // bytes of the whole line
  std::size_t last_close = std::string::npos;  // last "]" of the line
  std::vector<char> buf(1 << 16);
  // Handles one whole line; false when the section has ended.
  auto take_line = [&]() {
    const std::string_view trimmed = Trim(line);
    if (!trimmed.empty() && trimmed.front() == '[' && last_close != std::string::npos) {
      const std::size_t open = static_cast<std::size_t>(trimmed.data() - line.data());
      if (last_close < line.size()) {
        if (inside) return false;
        inside = kit::EqualNoCase(std::string_view(line).substr(open + 1, last_close - open - 1), wanted);
      } else {
        if (inside) return false;
        inside = false;  // a name longer than any kept start
      }
      return true;
    }
    if (!inside || trimmed.empty() || trimmed.front() == ';') return true;
    const std::size_t eq = trimmed.find('=');
    if (eq == std::string_view::npos) {
      out.append(trimmed);
    } else {
      out.append(Trim(trimmed.substr(0, eq)));
      out += '=';
      out.append(Trim(trimmed.substr(eq + 1)));
    }
    out += '\0';
    if (length > line.size() || out.size() > keep) done = true;  // already too big
    return true;
  };
  while (!done) {
    const std::size_t got = std::fread(buf.data(), 1, buf.size(), file.get());
    std::size_t at = 0;
    while (at < got && !done) {
      const char* nl = static_cast<const char*>(std::memchr(buf.data() + at, '\n', got - at));
      const std::size_t end = nl ? static_cast<std::size_t>(nl - buf.data()) : got;
      for (std::size_t i = at; i < end; ++i) {
        if (buf[i] == ']') last_close = length + (i - at);
      }
      if (line.size() < keep) line.append(buf.data() + at, std::min(end - at, keep - line.size()));
      length += end - at;
      at = end;
      if (nl) {
        ++at;
        if (!take_line()) done = true;
        line.clear();
        length = 0;
        last_close = std::string::npos;
      }
    }
    if (got < buf.size()) {
      if (!done && length > 0) take_line();
      break;
    }
  }
  if (capacity >= 2 && out.size() > capacity - 2) out.resize(capacity - 2);
  return out;
}

}  // namespace sprigwell
