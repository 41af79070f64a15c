// The window program's system calls: its own version numbers, starting the editor.
#pragma once

#include <optional>
#include <string>

#include "editor.h"
#include "version_text.h"

namespace sprigwell {

// The program's own version resource: nothing when it has no fixed block or no
// "Comments" in its "041104b0" strings.
std::optional<TVersionNumbers> OwnVersion();

// CreateProcess from the command line, handles closed at once.
class CreateProcessStarter : public TProcessStarter {
 public:
  bool Start(const std::string& command_line) override;
};

}  // namespace sprigwell
