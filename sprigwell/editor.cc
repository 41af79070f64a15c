/*
 * Builds the editor's command line from the configured path and option template, and gives it to a
 * process starter. The result is an error text for the caller to show, or an empty string when the
 * start succeeded. A line too long for the fixed buffer is refused before the starter sees it.
 */
#include "editor.h"

#include "texts.h"

namespace sprigwell {

std::string QuoteSpaces(const std::string& path) {
  if (path.find(' ') == std::string::npos) return path;
  return "\"" + path + "\"";
}

std::optional<std::string> EditorCommandLine(const TEditorSettings& editor, const std::string& file, int line) {
  std::string out = QuoteSpaces(editor.path);
  const std::string& t = editor.options;
  if (!t.empty()) {
    out += ' ';
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (t[i] != '%') {
        out += t[i];
        continue;
      }
      // A '%' that is the template's last byte is dropped: the loop ends without writing it.
      if (++i == t.size()) break;
      switch (t[i]) {
        case '%': out += '%'; break;
        case 's': out += QuoteSpaces(file); break;
        case 'j': out += std::to_string(line); break;
        // Any other byte after '%' is dropped together with the '%', so "%x%s" gives only the
        // file.
        default: break;
      }
    }
  }
  // The test is >= because the buffer also holds the terminator: 1015 bytes fit in 1016, and 1016
  // bytes do not.
  if (out.size() >= kCommandLineBuffer) return std::nullopt;
  return out;
}

std::string StartEditor(const TEditorSettings& editor, const std::string& file, int line, TProcessStarter& starter) {
  const std::optional<std::string> command = EditorCommandLine(editor, file, line);
  if (!command) return Fill(texts::kEditorLineTooLong, editor.path);
  if (!starter.Start(*command)) return Fill(texts::kEditorFailed, editor.path);
  return std::string();
}

}  // namespace sprigwell
