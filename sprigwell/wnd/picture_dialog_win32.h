// The open-file dialog that picks the background picture, with its preview pane.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sprigwell {

class PreviewPane;

// Shows the dialog; the chosen path, or nothing when cancelled or when no
// plug-in offers a file pattern (then a message box says so).
std::optional<std::string> ChoosePicture(HWND owner, const std::string& current,
                                         const std::function<std::vector<std::string>()>& folders);

// The target of a shell link (".lnk"), or the path itself for any other file.
std::string ResolvedShortcut(const std::string& path);

// The preview pane of the picture dialog that is open in this process, or null.
PreviewPane* OpenPreviewPane();

}  // namespace sprigwell
