/*
 * Turns one image into a GAO by starting the external converter. ConvertImage checks that the file
 * exists and is one of the accepted kinds, reads the offset from an HPG header, splits the path,
 * and takes the short form of the folder, cached by ShortFolders across a batch. It then hands the
 * command built by BatchConverterCommand to the runner inside MakeInPlaceOf, which guards an older
 * GAO of the same base name.
 */
#include "convert.h"

#include <cstdint>

#include "files.h"
#include "headers.h"
#include "outside.h"
#include "paths.h"

namespace recaster {

namespace {

// FolderOf and FileNameOf; where "/" is the platform's separator it separates too.
void SplitPath(const std::string& path, std::string* dir, std::string* name) {
  *dir = imagekit::FolderOf(path);
  *name = imagekit::FileNameOf(path);
  // The extra split by "/" runs only when "/" is the native separator.
  if (imagekit::NativeSeparator() != '/') return;
  size_t slash = path.rfind('/');
  // It replaces the first split only when the text after the last "/" is shorter than the name
  // already found, so the later of the two separators wins.
  if (slash != std::string::npos && name->size() > path.size() - slash - 1) {
    *dir = path.substr(0, slash + 1);
    *name = path.substr(slash + 1);
  }
}

}  // namespace

const std::string& ShortFolders::Of(const std::string& folder) {
  // ShortPathOf runs again only when the folder changes; known_ makes the very first call compute
  // even for an empty folder, which would otherwise match the empty folder_.
  if (!known_ || folder != folder_) {
    folder_ = folder;
    short_ = imagekit::ShortPathOf(folder);
    known_ = true;
  }
  return short_;
}

// For example a.hpg in short folder D with offset 21, 42 gives "GILDCAST.EXE Da.hpg -lb -oD 21
// 42", as the program test expects.
std::string BatchConverterCommand(std::string_view source, std::string_view out_dir, int x, int y) {
  return std::string(imagekit::kConverterName) + " " + std::string(source) + " -lb -o" + std::string(out_dir) + " " +
         imagekit::Trimmed(x) + " " + imagekit::Trimmed(y);
}

int RunBatchConverter(std::string_view source, std::string_view out_dir, int x, int y,
                      imagekit::ProcessRunner& runner) {
  return runner.RunAndWait(BatchConverterCommand(source, out_dir, x, y));
}

int ConvertImage(const std::string& path, imagekit::ProcessRunner& runner, kit::Prompt& prompt,
                 ShortFolders* shorts) {
  // Empty and missing paths are skipped before any header is read.
  if (path.empty() || !imagekit::PathExists(path)) return kSkipped;
  const std::string ext = imagekit::ToUpper(imagekit::ExtensionOf(path));
  int16_t x = 0, y = 0;
  if (ext == "HPG") {
    if (imagekit::ReadHpgOffset(path, &x, &y, prompt) != 0) return kSkipped;
  } else if (ext != "PNG" && ext != "BMP" && ext != "JPG" && ext != "JPEG") {
    return kSkipped;
  }
  std::string folder, name;
  SplitPath(path, &folder, &name);
  // Without a cache, every file pays for its own ShortPathOf lookup.
  const std::string dir = shorts ? shorts->Of(folder) : imagekit::ShortPathOf(folder);
  // An older GAO is moved out of the converter's way and put back when no new
  // one comes; one that cannot be moved (read-only, held open) is left alone.
  const std::string gao = dir + imagekit::ToUpper(imagekit::BaseNameOf(path)) + ".GAO";
  // The lambda always reports success and ignores the converter's status, so only MakeInPlaceOf
  // can produce kNotRun.
  const auto made = imagekit::MakeInPlaceOf(gao, [&] {
    RunBatchConverter(dir + name, dir, x, y, runner);
    return true;
  });
  // Every other outcome gives 0, whether or not a new GAO appeared.
  return made == imagekit::MadeInPlace::kNotRun ? kSkipped : 0;
}

}  // namespace recaster
