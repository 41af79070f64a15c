// Helpers of the picture tests: shell links.
#pragma once

#include <string>

namespace sprigwell::wndtest {

// Saves a shell link at `at` pointing to `target`; false on failure. COM must be initialised.
bool MakeShortcut(const std::string& target, const std::string& at);

}  // namespace sprigwell::wndtest
