/*
 * Windows console text. A stream whose handle accepts GetConsoleMode counts as a console and gets
 * the text as UTF-16 through WriteConsoleW, decoded from code page 932. Any other handle gets the
 * raw bytes through WriteFile, and Cp932ToUtf8 goes through the same UTF-16 form.
 */
#include "console.h"

#include <windows.h>

#include <string>

namespace kit {
namespace {

HANDLE HandleOf(Stream stream) {
  return GetStdHandle(stream == Stream::kOut ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

std::wstring Wide(std::string_view cp932) {
  if (cp932.empty()) return {};
  // The first call passes no buffer and returns the UTF-16 length; the second call fills a string
  // of exactly that size.
  const int n = MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(932, 0, cp932.data(), static_cast<int>(cp932.size()), w.data(), n);
  return w;
}

}  // namespace

bool IsTextTerminal(Stream stream) {
  DWORD mode = 0;
  return GetConsoleMode(HandleOf(stream), &mode) != 0;
}

std::string Cp932ToUtf8(std::string_view cp932) {
  const std::wstring w = Wide(cp932);
  if (w.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
  return out;
}

bool WriteText(Stream stream, std::string_view cp932) {
  HANDLE h = HandleOf(stream);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return false;
  if (IsTextTerminal(stream)) {
    const std::wstring w = Wide(cp932);
    DWORD done = 0;
    return w.empty() || WriteConsoleW(h, w.data(), static_cast<DWORD>(w.size()), &done, nullptr) != 0;
  }
  const char* p = cp932.data();
  std::size_t left = cp932.size();
  while (left > 0) {
    DWORD done = 0;
    // WriteFile takes a DWORD count, so large texts go out in pieces of at most 0x40000000 bytes.
    // A write that moves nothing counts as a failure, which also keeps the loop from spinning.
    const DWORD chunk = left > 0x40000000 ? 0x40000000 : static_cast<DWORD>(left);
    if (!WriteFile(h, p, chunk, &done, nullptr) || done == 0) return false;
    p += done;
    left -= done;
  }
  return true;
}

}  // namespace kit
