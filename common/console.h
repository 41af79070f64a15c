// Console text: all program text is CP932 bytes. A terminal gets it converted so a
// person can read it (WriteConsoleW on Windows, UTF-8 on a UTF-8 Linux locale);
// pipes and files always get the exact bytes.
#pragma once

#include <string>
#include <string_view>

namespace kit {

enum class Stream { kOut, kErr };

// Writes the whole text; false when the stream refused it.
bool WriteText(Stream stream, std::string_view cp932);
inline bool Out(std::string_view cp932) { return WriteText(Stream::kOut, cp932); }
inline bool Err(std::string_view cp932) { return WriteText(Stream::kErr, cp932); }

// Whether the stream is a terminal that gets converted text.
bool IsTextTerminal(Stream stream);

// CP932 to UTF-8 as shown on a terminal; bytes that are not CP932 become U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);

}  // namespace kit
