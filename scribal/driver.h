// The compiler's command line and compile run.
#pragma once

#include <string>
#include <vector>

namespace scribal {

// Runs the compiler with the arguments (the first is the program); returns the exit code.
int Run(const std::vector<std::string>& args);

}  // namespace scribal
