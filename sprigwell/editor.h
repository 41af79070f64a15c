// Editor launch: the command line built from the user's option template.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace sprigwell {

struct TEditorSettings {
  std::string path = "notepad.exe";
  std::string options = "%s";
};

// The command line is built in a buffer of this size (terminator included).
inline constexpr std::size_t kCommandLineBuffer = 1016;

// The path in double quotes when it holds a space.
std::string QuoteSpaces(const std::string& path);

// Quoted editor path, then a space and the expanded template: "%%" -> "%",
// "%s" -> the quoted file path, "%j" -> the line; "%" with any other byte, or at
// the end, is dropped. Nothing when the line would not fit the buffer.
std::optional<std::string> EditorCommandLine(const TEditorSettings& editor, const std::string& file, int line);

// Starts a process from a command line, not waiting for it.
class TProcessStarter {
 public:
  virtual ~TProcessStarter() = default;
  virtual bool Start(const std::string& command_line) = 0;
};

// Starts the editor on a file at a line. Returns the message to show with the
// error title when it could not be started, else "".
std::string StartEditor(const TEditorSettings& editor, const std::string& file, int line, TProcessStarter& starter);

}  // namespace sprigwell
