// The start and end sequences' decisions: which files of the command line are
// added, and whether the program may end.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "layers.h"
#include "prompt.h"

namespace spotsmith {

// Splits the command line at blanks (a double-quoted name may hold blanks),
// turns each name into its long form (names not found are dropped silently)
// and keeps the image names (GAO, HPG, PNG, BMP, JPG, JPEG in any case), up to
// 50; the others beyond 50 are told in one message.
std::vector<std::string> CommandLineFiles(std::string_view command_line, kit::Prompt& prompt);

// The exit sequence: asks, saves the settings, offers to apply changed
// offsets. True when the program may end; false to stay open.
bool ConfirmExit(const LayerTable& table, kit::Prompt& prompt,
                 const std::function<void()>& save_settings, const std::function<int()>& apply);

}  // namespace spotsmith
