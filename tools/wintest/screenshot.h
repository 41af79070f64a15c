// Screen captures of windows, saved as PNG.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wintest {

// The screen's pixels inside rect (screen coordinates), three bytes (R, G, B) each.
std::vector<uint8_t> CaptureScreen(const RECT& rect);

// Repaints the window (of any process), then saves its outer rectangle as it shows on
// the screen. False, with a message in *error, on failure.
bool SaveWindowPng(HWND hwnd, const std::string& path, std::string* error = nullptr);

}  // namespace wintest
