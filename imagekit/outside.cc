/*
 * Checks and maintains the two external files an image program needs beside itself: the picture
 * plug-in and the converter. It also builds and runs converter command lines and produces the text
 * of a web-page shortcut. EnsurePlugin may refresh or copy the plug-in from the product root.
 * CheckOutsideFiles calls EnsurePlugin first and then compares the file dates of both components.
 * RunConverter looks for an alpha picture, then passes ConverterCommand's line to a ProcessRunner
 * and returns its status unchanged.
 */
#include "outside.h"

#include "files.h"
#include "imagekit_texts.h"
#include "paths.h"

namespace imagekit {

namespace {

// Minimum dates in yyyymmdd form, compared with FileDateNumber's result; 20010425 fails the
// plug-in check.
constexpr int kPluginDate = 20010426;
constexpr int kConverterDate = 20010611;
// One exact converter date is refused even though it is newer than kConverterDate: 20010627 fails,
// while 20010628 passes.
constexpr int kBadConverterDate = 20010627;

}  // namespace

int EnsurePlugin(std::string_view program_folder, std::string_view product_root) {
  const std::string local = JoinPath(program_folder, kPluginName);
  // An empty root leaves product empty, and that skips the refresh test below.
  const std::string product = product_root.empty() ? std::string() : JoinPath(product_root, kPluginName);
  if (PathExists(local)) {
    int64_t ours = 0, theirs = 0;
    // Only a strictly newer product copy replaces ours; equal write times keep ours.
    if (!product.empty() && PathExists(product) && FileWriteTime(product, &theirs) && FileWriteTime(local, &ours) &&
        theirs > ours)
      CopyFileOver(product, local);  // a failed refresh leaves our copy in use
    return 0;
  }
  // -9 tells the caller no product root is configured, as distinct from -1, where the root has no
  // copy either.
  if (product_root.empty()) return -9;
  if (PathExists(product) && CopyFileOver(product, local) == 0) return 0;
  return -1;
}

bool CheckOutsideFiles(std::string_view program_folder, std::string_view product_root,
                       std::string_view program_name, kit::Prompt& prompt,
                       const std::function<void()>& before_message) {
  // before_message runs before the message is shown, so the caller can release things such as the
  // presence mutex first; the lambda always returns false.
  auto fail = [&](const std::string& text) {
    if (before_message) before_message();
    prompt.Tell(text);
    return false;
  };
  const std::string name(program_name);
  if (EnsurePlugin(program_folder, product_root) != 0) return fail(text::kPluginMissing);
  // The date is read from our copy after EnsurePlugin, so a copy refreshed from the product is the
  // one judged.
  if (FileDateNumber(JoinPath(program_folder, kPluginName)) < kPluginDate)
    return fail(std::string(text::kPluginOld) + "\r" + text::kPluginNewest + name + text::kSameFolder + "\r" +
                text::kPlaceIt);
  const std::string converter = JoinPath(program_folder, kConverterName);
  if (!PathExists(converter))
    return fail(std::string(text::kConverterMissing) + "\r" + text::kConverterPut + name + text::kSameFolder + "\r" +
                text::kPlaceIt);
  int date = FileDateNumber(converter);
  // Example: 20010610 is below kConverterDate and 20010627 equals the refused date, so both report
  // the converter as old.
  if (date < kConverterDate || date == kBadConverterDate)
    return fail(std::string(text::kConverterOld) + "\r" + text::kConverterNewest + name + text::kSameFolder + "\r" +
                text::kPlaceIt);
  return true;
}

std::string ConverterCommand(std::string_view source, std::string_view out_dir, int x, int y, int opaque,
                             std::string_view alpha_name) {
  std::string command = std::string(kConverterName) + " " + ToUpper(source);
  // An alpha picture takes precedence and opaque is then ignored; without one, opaque 0 adds "
  // -lb".
  if (!alpha_name.empty())
    command += " -a" + ToUpper(alpha_name) + " -o";
  else
    command += opaque == 0 ? " -lb -o" : " -o";
  return command + ToUpper(out_dir) + " " + Trimmed(x) + " " + Trimmed(y);
}

int RunConverter(std::string_view source, std::string_view out_dir, int x, int y, int opaque, ProcessRunner& runner) {
  // The alpha name has no folder, so the picture is looked for in the current working folder; a
  // name of under five characters gives an empty base and "_ALPHADATA.BMP".
  std::string alpha = ToUpper(BaseNameOf(source) + "_alphadata.bmp");
  bool has_alpha = PathExists(alpha);
  return runner.RunAndWait(ConverterCommand(source, out_dir, x, y, opaque, has_alpha ? alpha : ""));
}

std::string InternetShortcutText(std::string_view address) {
  return "[InternetShortcut]\r\nURL=" + std::string(address) + "\r\nModified = C0EBFB793596C001AB\r\n";
}

}  // namespace imagekit
