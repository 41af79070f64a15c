/*
 * POSIX side of the output steps. stat and lstat classify the path, and open with O_EXCL claims a
 * numbered name. write and fsync fill that file, and rename puts it over the target. Claims and
 * renames aim at InspectOutput's write_path.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "output_target.h"

namespace kit {

unsigned long NotRegularError() { return EINVAL; }

OutputTarget InspectOutput(const std::string& path) {
  OutputTarget t;
  t.write_path = path;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    // A dangling link is written through, as a plain open would.
    std::vector<char> buf(PATH_MAX + 1);
    const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size() - 1);
    if (n > 0) {
      const std::string link(buf.data(), static_cast<std::size_t>(n));
      const std::size_t sep = path.rfind('/');
      // A relative link text is resolved from the link's folder: "out/a" linking to "b" gives
      // "out/b". An absolute text, or a path without "/", is used as it stands.
      t.write_path = link[0] == '/' || sep == std::string::npos ? link : path.substr(0, sep + 1) + link;
    }
    return t;
  }
  t.exists = true;
  t.id = FileId{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), true};
  // The 07777 mask keeps the set-id and sticky bits along with the permissions, for WriteTempFile
  // to give back to the replacement.
  t.mode = static_cast<unsigned>(st.st_mode & 07777);
  if (S_ISDIR(st.st_mode)) {
    t.refusal = EISDIR;
  } else if (!S_ISREG(st.st_mode)) {
    t.refusal = NotRegularError();
  } else if (::access(path.c_str(), W_OK) != 0) {
    t.refusal = static_cast<unsigned long>(errno);
  } else {
    struct stat lst;
    // Only a writable regular file reached through a link gets its resolved path. Should realpath
    // fail, the rename would replace the link itself.
    if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
      if (char* real = ::realpath(path.c_str(), nullptr)) {
        t.write_path = real;
        std::free(real);
      }
    }
  }
  return t;
}

std::string ClaimTempName(const std::string& target, unsigned long* error) {
  // O_EXCL claims target.~0 up to target.~99 only when the name is new. After 100 taken names the
  // error reported is EEXIST.
  for (int n = 0; n < 100; ++n) {
    std::string name = target + ".~" + std::to_string(n);
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    if (errno != EEXIST) break;
  }
  *error = static_cast<unsigned long>(errno);
  return std::string();
}

bool ReplaceTarget(const std::string& temp, const std::string& target, unsigned long* error) {
  if (::rename(temp.c_str(), target.c_str()) == 0) return true;
  *error = static_cast<unsigned long>(errno);
  return false;
}

bool WriteTempFile(const std::string& temp, std::string_view bytes, unsigned mode, unsigned long* error) {
  const int fd = ::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) {
    *error = static_cast<unsigned long>(errno);
    return false;
  }
  int err = 0;
  if (mode != 0 && ::fchmod(fd, mode) != 0) err = errno;  // the umask must not narrow the kept rights
  std::size_t done = 0;
  while (!err && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n == 0) err = EIO;
    if (n > 0) done += static_cast<std::size_t>(n);
  }
  // An EINVAL from fsync, meaning the file cannot be synced, is not counted as a failure.
  if (!err && ::fsync(fd) != 0 && errno != EINVAL) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  *error = static_cast<unsigned long>(err);
  return err == 0;
}

}  // namespace kit
