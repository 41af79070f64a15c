// For tests: a process starter that records each command line instead of
// starting it, and succeeds or fails as told.
#pragma once

#include <string>
#include <vector>

#include "editor.h"

namespace sprigwell {

class RecordingStarter : public TProcessStarter {
 public:
  bool Start(const std::string& command_line) override {
    lines.push_back(command_line);
    return ok;
  }
  bool ok = true;
  std::vector<std::string> lines;
};

}  // namespace sprigwell
