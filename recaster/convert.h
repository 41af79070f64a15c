// One image to GAO: its offset, the converter's command line and the run.
#pragma once

#include <string>
#include <string_view>

#include "process.h"
#include "prompt.h"

namespace recaster {

inline constexpr int kSkipped = -9;

// "GILDCAST.EXE " + source + " -lb -o" + out_dir + " " + x + " " + y, nothing
// quoted, the numbers in decimal without blanks.
std::string BatchConverterCommand(std::string_view source, std::string_view out_dir, int x, int y);

// Runs that command and waits for it; the runner's status.
int RunBatchConverter(std::string_view source, std::string_view out_dir, int x, int y,
                      imagekit::ProcessRunner& runner);

// The short form of the last folder asked for: a batch asks for each folder once
// per file, in runs.
class ShortFolders {
 public:
  const std::string& Of(const std::string& folder);

 private:
  std::string folder_;
  std::string short_;
  bool known_ = false;
};

// Converts one ordinary file: an HPG with the offset of its header, a BMP, PNG,
// JPG or JPEG at 0, 0. The source is named by the short form of its folder and its
// own (long) name, the output goes to that short folder, and an old BASE.GAO
// there is deleted first. 0 when the converter was run; -9 when the file was
// skipped (missing, another kind, a header that does not read; an unreadable
// offset byte has been told through the prompt).
// `shorts` keeps the short folders of one flow.
int ConvertImage(const std::string& path, imagekit::ProcessRunner& runner, kit::Prompt& prompt,
                 ShortFolders* shorts = nullptr);

}  // namespace recaster
