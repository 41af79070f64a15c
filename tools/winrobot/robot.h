// The test robot: starts a window program as its own process and drives it from
// outside, as a user would. Text readers and message-box helpers are wintest's;
// they work across processes.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace winrobot {

// A started program. The process is ended when this object goes, if it still runs,
// so that no test leaves a process behind.
class Program {
 public:
  // exe is a full path, or a name beside the running program.
  explicit Program(const std::string& exe, const std::string& args = "");
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  DWORD pid() const { return info_.dwProcessId; }
  bool Running() const;
  // Waits for the process to end by itself; its exit code goes to *code.
  bool WaitExit(int timeout_ms = 20000, DWORD* code = nullptr);
  // A visible top-level window of this process with that class and caption (either
  // may be null for any), waiting up to timeout_ms.
  HWND WaitWindow(const char* cls, const char* caption = nullptr, int timeout_ms = 30000) const;

 private:
  PROCESS_INFORMATION info_{};
  HANDLE job_ = nullptr;
};

// A visible top-level window of process pid (any when 0) by class and caption.
HWND FindTop(DWORD pid, const char* cls, const char* caption = nullptr);

// Sends BM_CLICK: returns once the click is handled, or after a second when the
// handler shows a box (the box stays up).
void Press(HWND button);
void Close(HWND window);      // posts WM_CLOSE
// Waits until the window's thread answers a sent message. Sent messages go ahead
// of posted ones, so this does not wait for posted work.
void Settle(HWND window);
// Moves a window of any process (outer top-left corner, screen pixels).
void MoveTo(HWND window, int x, int y);

// Real input through SendInput.
void MouseTo(POINT screen);
void ButtonAt(POINT screen, bool down);  // the left button, pressed or released there
void ClickAt(POINT screen);
// Into the window that has the focus. Under Wine, only ASCII arrives right in an
// ANSI window; type Japanese with wintest::Type.
void TypeInput(const std::string& cp932);
void KeyInput(WORD vk);                    // press and release
void Foreground(HWND window);

// Drags files (full Windows paths in CP932, all in one folder) through the system's
// drag and drop from the current mouse position and drops them at screen point to.
bool DragFiles(const std::vector<std::string>& files, POINT to, std::string* error = nullptr);

// Sets the system DPI (Wine's LogPixels) for programs started from now on, and puts
// the old value back when it goes.
class LogPixels {
 public:
  explicit LogPixels(int dpi);
  ~LogPixels();
  LogPixels(const LogPixels&) = delete;
  LogPixels& operator=(const LogPixels&) = delete;

 private:
  bool had_ = false;
  DWORD old_ = 0;
};

}  // namespace winrobot
