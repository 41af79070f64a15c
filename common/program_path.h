// Where the running program's file is.
#pragma once

#include <string>

namespace kit {

// Full path of the running program's executable; "" when the system cannot tell.
std::string ProgramPath();

}  // namespace kit
