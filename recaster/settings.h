// "recaster.ini" beside the program: the one setting, the folder to convert.
#pragma once

#include <string>
#include <string_view>

#include "prompt.h"

namespace recaster {

inline constexpr char kSettingsFileName[] = "recaster.ini";

// The program's folder in its long form, without a trailing separator; empty
// when a component of it cannot be found.
std::string LongProgramFolder();

// program_folder + separator + "recaster.ini".
std::string SettingsPath(std::string_view program_folder);

// The folder setting after reading the settings text over `folder`: "#" lines,
// blank lines, lines without "=" or starting with it are skipped; the key and the
// value are trimmed; a "Path" line (that letter case) whose value is an existing
// folder sets it. Later lines win.
std::string ParseSettings(std::string_view text, std::string folder);

// The program folder with a trailing separator, then the file when it exists.
std::string LoadSettings(std::string_view program_folder);

// The file's whole text: "Path=" + the trimmed folder, CR LF.
std::string SettingsText(std::string_view folder);

// Writes the file (beside, then in place of the old one, so a failure leaves it
// whole). On failure tells "設定ファイルに書きこみできませんでした。" for a refused
// access, else the system's description, and returns the error number; 0 when
// written.
int SaveSettings(std::string_view program_folder, std::string_view folder, kit::Prompt& prompt);

}  // namespace recaster
