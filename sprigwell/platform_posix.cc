// Linux stand-in for the profile calls, with the same answers: lines are trimmed,
// blank lines and ";" comments are left out, section names match without regard
// to ASCII case and the first section of a name wins.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "ascii.h"
#include "platform.h"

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
  std::ifstream file(ini, std::ios::binary);
  if (!file) return std::string();
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string_view wanted = Trim(section);

  std::string out;
  bool inside = false, done = false;
  std::size_t pos = 0;
  while (pos < text.size() && !done) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line = Trim(std::string_view(text).substr(pos, end - pos));
    pos = end + 1;
    if (!line.empty() && line.front() == '[') {
      const std::size_t close = line.rfind(']');
      if (close != std::string_view::npos) {
        if (inside) done = true;
        inside = kit::EqualNoCase(line.substr(1, close - 1), wanted);
        continue;
      }
    }
    if (!inside || line.empty() || line.front() == ';') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      out.append(line);
    } else {
      out.append(Trim(line.substr(0, eq)));
      out += '=';
      out.append(Trim(line.substr(eq + 1)));
    }
    out += '\0';
  }
  if (capacity >= 2 && out.size() > capacity - 2) out.resize(capacity - 2);
  return out;
}

}  // namespace sprigwell
