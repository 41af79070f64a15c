// "spotsmith.ini": window positions in twips, three folders and the password,
// one key=value line each.
#pragma once

#include <string>
#include <string_view>

namespace spotsmith {

struct Settings {
  int frm_text_x = 0, frm_text_y = 0;
  int open_form_x = 0, open_form_y = 0;
  int frm_tp_x = 0, frm_tp_y = 0;
  int frm_view_x = 0, frm_view_y = 0;
  std::string hpg_conv_path, gao_conv_path, output_path;
  std::string password;

  bool operator==(const Settings&) const = default;
};

inline constexpr char kSettingsFileName[] = "spotsmith.ini";

// The screen in twips bounds the positions read.
struct ScreenTwips {
  int width = 0;
  int height = 0;
};

// Defaults: positions 0, the three folders program_folder with a trailing
// separator, no password.
Settings DefaultSettings(const std::string& program_folder);

// Applies the lines of a settings text to *s. Lines are trimmed; empty lines,
// "#" lines, lines without "=" or starting with "=" are skipped; keys match
// exactly; a position is read as a number and rounded down, and one below 0 or
// beyond the screen becomes 0.
void ParseSettings(std::string_view text, ScreenTwips screen, Settings* s);

// The twelve lines, CR LF each, in their fixed order.
std::string FormatSettings(const Settings& s);

// Defaults, then the file when it exists.
Settings LoadSettings(const std::string& ini_path, const std::string& program_folder,
                      ScreenTwips screen);

// Writes the file anew, beside it first and then in its place, so a failed
// write leaves the old settings whole. false when it cannot be written; the
// caller shows text::kSettingsWriteFailed.
bool SaveSettings(const std::string& ini_path, const Settings& s);

// Leading number of a text, as the settings and the offset boxes read it:
// optional blanks and sign, digits, an optional fraction and exponent; 0 when
// there is none.
double LeadingNumber(std::string_view text);

}  // namespace spotsmith
