// In-process helpers for testing the kit's windows: the test creates a real window
// from the program's library and drives it with messages. The readers also work on
// another process's controls (the robot uses them).
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace wintest {

// Text in code page 932 to and from UTF-16.
std::wstring Widen(const std::string& cp932);
std::string Narrow(const std::wstring& text);

// Dispatches this thread's pending messages; with ms > 0 keeps doing so that long.
void Pump(int ms = 0);
// Pumps until done() is true or timeout_ms has passed; returns done().
bool PumpUntil(const std::function<bool()>& done, int timeout_ms = 20000);

// Folder of the running program, ending in a backslash.
std::string ExeDir();
// <build folder>\<name>\, created if needed (the build folder is the parent of bin\).
std::string BuildSubdir(const std::string& name);

// A fresh folder under %TEMP%, removed with its files at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }  // ends in a backslash
  // Writes a file (name in CP932) and returns its full path.
  std::string Write(const std::string& name, const std::string& bytes = "");

 private:
  std::string path_;
};

// Controls. Text() and ListItems() also read another process's controls.
HWND Child(HWND parent, int id);
// First descendant of class cls (any when null) whose text is text (any when null).
HWND FindChild(HWND parent, const char* cls, const char* text = nullptr);
std::string ClassOf(HWND hwnd);
std::string Text(HWND hwnd);            // WM_GETTEXT, A form
void SetText(HWND hwnd, const std::string& cp932);
void Click(HWND button);                // BM_CLICK, returns after the handler ran
void Type(HWND hwnd, const std::string& cp932);  // one WM_CHAR (W form) per character
void Key(HWND hwnd, UINT vk);           // WM_KEYDOWN then WM_KEYUP
POINT ScreenCenter(HWND hwnd);          // the window's centre on the screen
POINT ClientCenter(HWND parent, HWND child);  // the child's centre in the parent's client area
std::vector<std::string> ListItems(HWND listbox);   // W form, converted to CP932
std::vector<std::string> ComboItems(HWND combo);    // W form, converted to CP932

// A file-drop handle as the shell makes it: full paths in CP932, stored wide
// (as Explorer does) or narrow. The receiver frees it with DragFinish.
HGLOBAL MakeHdrop(const std::vector<std::string>& files, POINT pt = {0, 0}, bool wide = true);
// Sends WM_DROPFILES with such a handle to a window of this process.
LRESULT DropFiles(HWND hwnd, const std::vector<std::string>& files, POINT pt = {0, 0},
                  bool wide = true);

// Makes this process per-monitor DPI aware (call before creating windows), so that
// coordinates of other processes' windows are real pixels whatever LogPixels says.
void BeDpiAware();
// The system DPI this process sees.
int SystemDpi();

}  // namespace wintest
