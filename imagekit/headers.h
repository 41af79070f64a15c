// The drawing offsets stored in HPG and GAO image headers.
//
//   HPG: "HP" at 0, X at 38, Y at 42 (16-bit little-endian), 44 bytes examined.
//   GAO: "GAO" at 36, X at 56, Y at 60, 62 bytes examined.
// Valid offsets are 0..32767; a stored high byte of 0x80 or more is a read error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "prompt.h"

namespace imagekit {

struct HeaderLayout {
  size_t sig_pos;
  std::string_view sig;
  size_t x_pos;
  size_t y_pos;
  size_t size;  // bytes examined
};

inline constexpr HeaderLayout kHpgLayout{0, "HP", 38, 42, 44};
inline constexpr HeaderLayout kGaoLayout{36, "GAO", 56, 60, 62};

// Status of the readers besides 0 (read) and error numbers.
inline constexpr int kNotThisType = -1;  // signature mismatch
inline constexpr int kNoFile = -9;       // PathExists said no

// Reads the offset. 0 = read, -1 = not an HPG file, -9 = no such file, any other
// value = the error number (a stored offset of 0x8000 or more gives ERANGE).
// A file shorter than the header is read as far as it goes. Read errors are told
// through the prompt: "ファイル入力エラーが発生しました。" and, for HPG, a second
// line describing the error. x and y are 0 unless read.
int ReadHpgOffset(std::string_view path, int16_t* x, int16_t* y, kit::Prompt& prompt);
int ReadGaoOffset(std::string_view path, int16_t* x, int16_t* y, kit::Prompt& prompt);
// Same reading against any layout, without messages (error number in the status).
int ReadHeaderOffset(std::string_view path, const HeaderLayout& layout, int16_t* x, int16_t* y);

// Rewrites the HPG offset: the file is copied beside itself under a temporary
// name with the four offset bytes replaced, path + ".bak" is replaced by the
// old file and the copy takes its name. Returns 0 or the error number; on
// failure the file and an earlier ".bak" are left as they were and no
// temporary file remains. A read-only file is refused. Offsets outside
// 0..32767 give EINVAL before anything is written.
int WriteHpgOffset(std::string_view path, int x, int y);

// Text of an error number as the read-error message's second line.
std::string ErrorText(int error);

}  // namespace imagekit
