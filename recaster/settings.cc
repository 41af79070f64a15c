/*
 * Reads and writes the single folder setting kept in the settings file in the program's folder.
 * LoadSettings starts from the program folder plus a separator, reads the file only when it is a
 * regular file, and lets ParseSettings replace that start with the last usable Path line.
 * SaveSettings rewrites the whole file as one trimmed Path line and reports a failed write through
 * the prompt, returning the error number to the caller.
 */
#include "settings.h"

#include <fstream>
#include <iterator>

#include "files.h"
#include "paths.h"
#include "recaster_texts.h"
#include "regular_file.h"
#include "path_text.h"

namespace recaster {

std::string LongProgramFolder() {
  std::string folder = imagekit::ProgramFolder();
  // The separator is dropped before the long form is looked up, so the result carries none at its
  // end.
  if (kit::EndsWithSeparator(folder)) folder.pop_back();
  return imagekit::LongPathOf(folder);
}

std::string SettingsPath(std::string_view program_folder) {
  return std::string(program_folder) + imagekit::NativeSeparator() + kSettingsFileName;
}

std::string ParseSettings(std::string_view text, std::string folder) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string line = imagekit::Trim(text.substr(pos, end - pos));
    pos = end;
    // Exactly one line break is consumed: "\r\n", "\n" or a lone "\r". So "a\rb" gives two lines,
    // and "a\r\n\r\nb" gives an empty line between them, which is skipped below.
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;

    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    // A line such as "=Path=x" has an empty key and is skipped like a line without "=".
    if (eq == std::string::npos || eq == 0) continue;
    const std::string key = imagekit::Trim(std::string_view(line).substr(0, eq));
    const std::string value = imagekit::Trim(std::string_view(line).substr(eq + 1));
    // The key comparison keeps letter case, so "path" and "PATH" do nothing. A value naming no
    // existing folder leaves the earlier one: "Path=one" followed by "Path=gone" returns one.
    if (key == "Path" && imagekit::DirExists(value)) folder = value;
  }
  return folder;
}

std::string LoadSettings(std::string_view program_folder) {
  // Only this default gets an added separator; a folder taken from the file is returned exactly as
  // its trimmed value reads.
  std::string folder = std::string(program_folder) + imagekit::NativeSeparator();
  const std::string path = SettingsPath(program_folder);
  if (!kit::IsRegularFile(path)) return folder;  // missing, or a pipe or device that would never end
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return ParseSettings(text, folder);
}

std::string SettingsText(std::string_view folder) { return "Path=" + imagekit::Trim(folder) + "\r\n"; }

int SaveSettings(std::string_view program_folder, std::string_view folder, kit::Prompt& prompt) {
  const int error = imagekit::WriteFileReplacing(SettingsPath(program_folder), SettingsText(folder));
  // Only a refused access gets the program's own text; every other error is shown with the
  // system's description.
  if (error) prompt.Tell(imagekit::IsPermissionDenied(error) ? std::string(text::kSaveDenied)
                                                             : imagekit::SystemErrorText(error));
  return error;
}

}  // namespace recaster
