// Frames per second while a layer is dragged over 50 layers of 640x480: each
// mouse move recomposes the picture and repaints it (the window's own code).
//   spotsmith_drag_bench [MOVES]
#include <ole2.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "picture.h"
#include "session_win32.h"
#include "view_window_win32.h"

// Defaults to 200 moves. It writes 50 patterned PNG files to a temporary folder, opens a session
// that uses that folder, without its trailing backslash, as the program folder, adds the files,
// selects layer 25, and sends mouse moves with the left button held straight to the picture
// window.
int main(int argc, char** argv) {
  const int moves = argc > 1 ? std::atoi(argv[1]) : 200;
  OleInitialize(nullptr);
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  std::string dir = std::string(temp) + "spotsmith_bench\\";
  CreateDirectoryA(dir.c_str(), nullptr);
  std::vector<std::string> files;
  for (int i = 0; i < 50; ++i) {
    const std::string path = dir + "layer" + std::to_string(i) + ".png";
    standin::WriteFile(path, standin::EncodePng(standin::Pattern(640, 480, i + 1)));
    files.push_back(path);
  }
  kit::RecordingPrompt prompt;
  spotsmith::Session::Options options;
  options.program_folder = dir.substr(0, dir.size() - 1);
  options.prompt = &prompt;
  spotsmith::Session session(std::move(options));
  session.Open("");
  session.AddFiles(files);
  session.SelectLayer(25);
  HWND picture = session.view().picture().hwnd();
  // This first move is sent before the clock starts, so it is not counted among the timed moves.
  SendMessageA(picture, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100, 100));
  const auto start = std::chrono::steady_clock::now();
  for (int i = 1; i <= moves; ++i) {
    // Positions cycle through x 100–299 and y 100–249, so consecutive moves land on different
    // points.
    SendMessageA(picture, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100 + i % 200, 100 + i % 150));
  }
  // The rate is moves per second of wall time, e.g. 200 moves in 2 s prints 100.0 frames per
  // second.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%d layers of 640x480, %d drag moves: %.3f s, %.1f frames per second\n", session.table().count(),
              moves, seconds, moves / seconds);
  // The generated files and the folder are removed afterwards.
  for (const std::string& f : files) DeleteFileA(f.c_str());
  RemoveDirectoryA(dir.c_str());
  return 0;
}
