/*
 * Holds the platform-neutral parts of files.h, built on kit helpers: joining paths, replacing a
 * file's bytes, and making a file in place while an older one is kept aside.
 */
#include "files.h"

#include "output_target.h"

namespace imagekit {

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  // Example: "C:\data" and "a.txt" give "C:\data\a.txt" on Windows, while "dir/" gets no extra
  // separator.
  if (!out.empty() && out.back() != '\\' && out.back() != '/') out += NativeSeparator();
  return out + std::string(name);
}

int WriteFileReplacing(std::string_view path, std::string_view bytes) {
  return static_cast<int>(kit::WriteReplacing(std::string(path), bytes));
}

MadeInPlace MakeInPlaceOf(const std::string& path, const std::function<bool()>& make) {
  const kit::OutputTarget older = kit::InspectOutput(path);
  if (older.refusal) return MadeInPlace::kNotRun;
  std::string aside;
  unsigned long error = 0;
  if (older.exists) {
    aside = kit::ClaimTempName(path, &error);
    if (aside.empty()) return MadeInPlace::kNotRun;
    // When the older file cannot be set aside, the claimed temporary name is removed and make
    // never runs.
    if (!kit::ReplaceTarget(path, aside, &error)) {
      RemoveFile(aside);
      return MadeInPlace::kNotRun;
    }
  }
  // A make that reports success without leaving a file at path counts as failed.
  const bool made = make() && PathExists(path);
  if (!made && kit::InspectOutput(path).exists) RemoveFile(path);  // what the failed run left
  if (!aside.empty()) {
    if (made) {
      RemoveFile(aside);
    } else {
      // The set-aside file goes back to path only after any failed output there was removed.
      kit::ReplaceTarget(aside, path, &error);
    }
  }
  return made ? MadeInPlace::kMade : MadeInPlace::kNotMade;
}

}  // namespace imagekit
