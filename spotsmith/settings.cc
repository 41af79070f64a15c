/*
 * Reads and writes the settings file as key=value lines, with the kKeys table driving both the
 * parsing and the formatting. Defaults point the three paths at the program folder with a trailing
 * separator. Each stored window position is checked against the screen's size in twips. Unknown
 * keys, comment lines and lines without '=' are ignored, and a missing or unreadable file leaves
 * the defaults.
 */
#include "settings.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "files.h"
#include "paths.h"
#include "regular_file.h"

namespace spotsmith {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A position value: rounded down, 0 when outside 0..limit.
int Position(std::string_view value, int limit) {
  // The value is floored: "12.7" gives 12. Negative values, NaN (through the negated test) and
  // values past the limit, such as "1e999", give 0.
  double v = std::floor(LeadingNumber(value));
  if (!(v >= 0) || v > limit) return 0;
  return static_cast<int>(v);
}

// In each entry exactly one of position and text is set. is_x picks the screen width or height as
// the limit and is not read for text entries.
struct Key {
  const char* name;
  int Settings::*position;   // or
  std::string Settings::*text;
  bool is_x;
};

const Key kKeys[] = {
    {"FrmText_X", &Settings::frm_text_x, nullptr, true},
    {"FrmText_Y", &Settings::frm_text_y, nullptr, false},
    {"OpenForm_X", &Settings::open_form_x, nullptr, true},
    {"OpenForm_Y", &Settings::open_form_y, nullptr, false},
    {"FrmTP_X", &Settings::frm_tp_x, nullptr, true},
    {"FrmTP_Y", &Settings::frm_tp_y, nullptr, false},
    {"FrmView_X", &Settings::frm_view_x, nullptr, true},
    {"FrmView_Y", &Settings::frm_view_y, nullptr, false},
    {"HPG_Conv_Path", nullptr, &Settings::hpg_conv_path, false},
    {"GAO_Conv_Path", nullptr, &Settings::gao_conv_path, false},
    {"Output_Path", nullptr, &Settings::output_path, false},
    {"Password", nullptr, &Settings::password, false},
};

}  // namespace

// Skips spaces and tabs, then reads an optional sign, digits and an optional fraction. An exponent
// counts only when a digit follows it. "  3.5e2x" gives 350, "1e" gives 1, "-.5" gives -0.5, and
// text with no digits gives 0.
double LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      i = j;
    }
  }
  std::string number(text.substr(start, i - start));
  return std::strtod(number.c_str(), nullptr);
}

Settings DefaultSettings(const std::string& program_folder) {
  Settings s;
  s.hpg_conv_path = s.gao_conv_path = s.output_path = imagekit::AddDirSep(program_folder);
  return s;
}

void ParseSettings(std::string_view text, ScreenTwips screen, Settings* s) {
  size_t pos = 0;
  while (pos < text.size()) {
    // Lines end at CR, LF or CRLF, and a CRLF is consumed as a single break.
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string line = imagekit::Trim(text.substr(pos, end - pos));
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;

    if (line.empty() || line[0] == '#' || line[0] == '=') continue;
    // Only the first '=' splits the line, so a value may itself contain '='. A key that appears
    // twice keeps its later value.
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = imagekit::Trim(line.substr(0, eq));
    std::string value = imagekit::Trim(line.substr(eq + 1));
    for (const Key& k : kKeys) {
      if (key != k.name) continue;
      if (k.position) {
        s->*k.position = Position(value, k.is_x ? screen.width : screen.height);
      } else {
        s->*k.text = value;
      }
    }
  }
}

// Writes every key in kKeys order with CRLF endings, so a saved file always has all twelve keys.
std::string FormatSettings(const Settings& s) {
  std::string out;
  for (const Key& k : kKeys) {
    out += k.name;
    out += '=';
    out += k.position ? std::to_string(s.*k.position) : s.*k.text;
    out += "\r\n";
  }
  return out;
}

Settings LoadSettings(const std::string& ini_path, const std::string& program_folder,
                      ScreenTwips screen) {
  Settings s = DefaultSettings(program_folder);
  if (!kit::IsRegularFile(ini_path)) return s;
  std::ifstream in(ini_path, std::ios::binary);
  if (!in) return s;
  std::ostringstream text;
  text << in.rdbuf();
  ParseSettings(text.str(), screen, &s);
  return s;
}

// A return of 0 from WriteFileReplacing is taken as success.
bool SaveSettings(const std::string& ini_path, const Settings& s) {
  return imagekit::WriteFileReplacing(ini_path, FormatSettings(s)) == 0;
}

}  // namespace spotsmith
