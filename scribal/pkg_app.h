// scribal-pkg: lists, verifies and extracts .duv packages.
#pragma once

#include <string>
#include <vector>

namespace scribal {

// `args` without the program name; returns the exit code.
int RunPackageTool(const std::vector<std::string>& args);

}  // namespace scribal
