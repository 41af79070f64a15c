// sprigwell-scan: lists the declarations of script files as the browser finds
// them, or writes them as a tags file.
#include <string>
#include <vector>

#include "console.h"
#include "platform.h"
#include "reserved.h"
#include "scan_output.h"
#include "scanner.h"

namespace {

// "使い方: sprigwell-scan [--ctags] [--ini 設定ファイル] ファイル..."
constexpr char kUsage[] =
    "\x8Eg\x82\xA2\x95\xFB: sprigwell-scan [--ctags] [--ini \x90\xDD\x92\xE8\x83t\x83@\x83"
    "C\x83\x8B] \x83t\x83@\x83"
    "C\x83\x8B...\n";

// "%sはタグファイルに書けない名前です"
std::string BadTagPathMessage(const std::string& path) {
  return path + "\x82\xCD\x83^\x83O\x83t\x83@\x83" "C\x83\x8B\x82\xC9\x8F\x91\x82\xAF\x82\xC8\x82\xA2\x96\xBC\x91O"
                "\x82\xC5\x82\xB7";
}

// "標準出力に書き込めません"
constexpr char kWriteFailed[] =
    "\x95W\x8F\x80\x8Fo\x97\xCD\x82\xC9\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\n";

}  // namespace

// Options are read until "--", and every later argument is a file. "--ini" takes the next argument
// only when one follows, so a trailing "--ini" or any other dash word prints the usage text, while
// a lone "-" counts as a file. The exit code is 1 for a usage error, a skipped file, any scan
// message or a failed write.
int main(int argc, char** argv) {
  using namespace sprigwell;
  bool ctags = false;
  std::string ini;
  std::vector<std::string> files;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--ctags") {
      ctags = true;
    } else if (options && arg == "--ini" && i + 1 < argc) {
      ini = AbsolutePath(argv[++i]);
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      kit::Err(kUsage);
      return 1;
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) {
    kit::Err(kUsage);
    return 1;
  }
  // The browser's reserved names: "sprigwell.ini" beside this program.
  if (ini.empty()) ini = FolderOf(ProgramPath()) + "sprigwell.ini";
  const TReservedNames reserved = LoadReservedNames(ini);

  bool clean = true;
  bool written = true;  // every write to standard output went through
  std::vector<TagEntry> tags;
  std::string out;
  for (const std::string& file : files) {
    // In tags mode a path with a tab, line feed or CR cannot be written, so that file is reported
    // and skipped while the rest are still scanned.
    if (ctags && !FitsTagsFile(file)) {
      kit::Err(BadTagPathMessage(file) + "\n");
      clean = false;
      continue;
    }
    const std::string message = ParseScriptFile(file, [&](Declaration&& d) {
      if (ctags) {
        tags.push_back(TagEntry{d.name, file, d.physical_line, d.kind});
      } else {
        out += DeclarationLine(d, reserved.IsBold(d.kind, d.name));
      }
    });
    // Each file's lines are written when its scan ends, even if the scan stops with a message, so
    // declarations found before an error still appear.
    if (!ctags) {
      // Out runs before the &&, so later files are still written after one write fails.
      written = kit::Out(out) && written;
      out.clear();
    }
    if (!message.empty()) {
      kit::Err(message + "\n");
      clean = false;
    }
  }
  // Tags from all files are sorted together and written once.
  if (ctags) written = kit::Out(TagsFile(std::move(tags))) && written;
  if (!written) {
    kit::Err(kWriteFailed);
    return 1;
  }
  return clean ? 0 : 1;
}
