/*
 * Opens the vendor's web page by writing an Internet shortcut into the program folder and passing
 * that file to the shell. The opener is a parameter, so it can be replaced.
 */
#include <windows.h>
#include <shellapi.h>

#include <cstdio>

#include "files.h"
#include "imagekit_texts.h"
#include "outside.h"
#include "outside_win32.h"

namespace imagekit {

INT_PTR ShellOpen(HWND owner, const std::string& path, const std::string& folder) {
  return reinterpret_cast<INT_PTR>(ShellExecuteA(owner, "open", path.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL));
}

void OpenMakerPage(HWND owner, const std::string& program_folder, const std::string& address, kit::Prompt& prompt,
                   const ShellOpener& open) {
  if (address.empty()) return;
  const std::string path = JoinPath(program_folder, "VENDOR.URL");
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    const std::string text = InternetShortcutText(address);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  // ShellExecute returns 0 only when the system is out of memory or resources, so only that value
  // gets a message.
  if (open(owner, path, program_folder) == 0) prompt.Tell(imagekit::text::kOutOfMemory);
}

}  // namespace imagekit
