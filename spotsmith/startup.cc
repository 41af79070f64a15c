/*
 * Filters the names on a command line into the image files to load, and runs the yes/no questions
 * that decide whether the program may end. CommandLineFiles turns each name into its long path,
 * keeps image extensions up to the layer limit and reports the rest in one Tell. ConfirmExit saves
 * the settings after a yes, and asks about applying only when the table reports a change.
 */
#include "startup.h"

#include "command_line.h"
#include "files.h"
#include "paths.h"
#include "texts.h"

namespace spotsmith {

namespace {

constexpr char kCrLf[] = "\r\n";

bool IsImageName(const std::string& name) {
  const std::string ext = imagekit::ToUpper(imagekit::ExtensionOf(name));
  return ext == "GAO" || ext == "HPG" || ext == "PNG" || ext == "BMP" || ext == "JPG" ||
         ext == "JPEG";
}

kit::Box YesNo(std::string text) {
  kit::Box box;
  box.text = std::move(text);
  box.title = text::kAskExitTitle;
  box.buttons = kit::Buttons::kYesNo;
  box.icon = kit::Icon::kQuestion;
  box.second_default = true;
  return box;
}

}  // namespace

std::vector<std::string> CommandLineFiles(std::string_view command_line, kit::Prompt& prompt) {
  std::vector<std::string> kept;
  std::string surplus;
  for (const std::string& name : kit::SplitCommandLine(command_line)) {
    std::string path = imagekit::LongPathOf(name);
    // An empty long path is how a name that cannot be resolved is dropped, with no message.
    if (path.empty() || !IsImageName(path)) continue;
    if (kept.size() < static_cast<size_t>(LayerTable::kMaxLayers)) {
      kept.push_back(path);
    } else {
      // Each surplus name is preceded by CR LF, so the list in the message already starts on a new
      // line.
      surplus += kCrLf + (text::kOpen + path + text::kClose);
    }
  }
  if (!surplus.empty()) {
    prompt.Tell(text::kOverLimitHead + std::string(" 50") + text::kOverLimitTail + kCrLf +
                text::kNotAdded + surplus);
  }
  return kept;
}

bool ConfirmExit(const LayerTable& table, kit::Prompt& prompt,
                 const std::function<void()>& save_settings, const std::function<int()>& apply) {
  if (prompt.Show(YesNo(text::kAskExit)) != kit::Answer::kYes) return false;
  save_settings();
  if (table.AnyChanged() &&
      prompt.Show(YesNo(text::kAskReflect + std::string("\r") + text::kAskReflect2)) ==
          kit::Answer::kYes) {
    // Any nonzero status from apply keeps the program open, even though the settings are already
    // saved by then.
    if (apply() != 0) return false;
  }
  return true;
}

}  // namespace spotsmith
