#include "robot.h"

#include <stdexcept>

#include "wintest.h"

namespace winrobot {

Program::Program(const std::string& exe, const std::string& args) {
  wintest::BeDpiAware();
  std::string path = exe.find('\\') == std::string::npos ? wintest::ExeDir() + exe : exe;
  std::string line = "\"" + path + "\"" + (args.empty() ? "" : " " + args);
  // A job that ends the program with us, should this test process die first.
  job_ = CreateJobObjectA(nullptr, nullptr);
  if (job_) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job_, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  if (!CreateProcessA(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &info_))
    throw std::runtime_error("cannot start " + path + " (error " + std::to_string(GetLastError()) + ")");
  if (job_) AssignProcessToJobObject(job_, info_.hProcess);
  WaitForInputIdle(info_.hProcess, 10000);
}

Program::~Program() {
  if (Running()) {
    TerminateProcess(info_.hProcess, 255);
    WaitForSingleObject(info_.hProcess, 5000);
  }
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
  if (job_) CloseHandle(job_);
}

bool Program::Running() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }

bool Program::WaitExit(int timeout_ms, DWORD* code) {
  if (WaitForSingleObject(info_.hProcess, DWORD(timeout_ms)) != WAIT_OBJECT_0) return false;
  if (code) GetExitCodeProcess(info_.hProcess, code);
  return true;
}

HWND Program::WaitWindow(const char* cls, const char* caption, int timeout_ms) const {
  DWORD start = GetTickCount();
  for (;;) {
    if (HWND found = FindTop(pid(), cls, caption)) return found;
    if (!Running() || GetTickCount() - start >= DWORD(timeout_ms)) return nullptr;
    Sleep(20);
  }
}

namespace {

struct FindTopArgs {
  DWORD pid;
  const char* cls;
  const char* caption;
  HWND found;
};

BOOL CALLBACK FindTopProc(HWND hwnd, LPARAM lp) {
  auto* args = reinterpret_cast<FindTopArgs*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if ((args->pid && pid != args->pid) || !IsWindowVisible(hwnd)) return TRUE;
  if (args->cls && wintest::ClassOf(hwnd) != args->cls) return TRUE;
  if (args->caption && wintest::Text(hwnd) != args->caption) return TRUE;
  args->found = hwnd;
  return FALSE;
}

}  // namespace

HWND FindTop(DWORD pid, const char* cls, const char* caption) {
  FindTopArgs args{pid, cls, caption, nullptr};
  EnumWindows(FindTopProc, reinterpret_cast<LPARAM>(&args));
  return args.found;
}

// Sent rather than posted, so a click that finishes at once has been handled when
// Press returns (a later Settle would otherwise overtake the posted click). A click
// that opens a modal box returns after the timeout and the box stays up.
void Press(HWND button) {
  DWORD_PTR unused = 0;
  SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, 1000, &unused);
}

void Close(HWND window) { PostMessageA(window, WM_CLOSE, 0, 0); }

void Settle(HWND window) {
  DWORD_PTR unused = 0;
  SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &unused);
}

void MoveTo(HWND window, int x, int y) {
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Settle(window);
}

namespace {

// A mouse input at an absolute screen point. A button input carries its point, so
// it lands there even when a late pointer event from the display has moved the
// cursor since.
INPUT MouseAt(POINT screen, DWORD flags) {
  int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  INPUT in = {};
  in.type = INPUT_MOUSE;
  in.mi.dx = LONG((LONGLONG(screen.x) * 65535 + w - 2) / (w - 1));
  in.mi.dy = LONG((LONGLONG(screen.y) * 65535 + h - 2) / (h - 1));
  in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return in;
}

}  // namespace

void MouseTo(POINT screen) {
  INPUT in = MouseAt(screen, 0);
  SendInput(1, &in, sizeof in);
  POINT now;
  if (GetCursorPos(&now) && (now.x != screen.x || now.y != screen.y)) SetCursorPos(screen.x, screen.y);
}

void ButtonAt(POINT screen, bool down) {
  INPUT in = MouseAt(screen, down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
  SendInput(1, &in, sizeof in);
}

void ClickAt(POINT screen) {
  MouseTo(screen);
  INPUT in[2] = {MouseAt(screen, MOUSEEVENTF_LEFTDOWN), MouseAt(screen, MOUSEEVENTF_LEFTUP)};
  SendInput(2, in, sizeof in[0]);
}

void TypeInput(const std::string& cp932) {
  for (wchar_t c : wintest::Widen(cp932)) {
    INPUT in[2] = {};
    in[0].type = in[1].type = INPUT_KEYBOARD;
    in[0].ki.wScan = in[1].ki.wScan = WORD(c);
    in[0].ki.dwFlags = KEYEVENTF_UNICODE;
    in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    SendInput(2, in, sizeof in[0]);
  }
}

void KeyInput(WORD vk) {
  INPUT in[2] = {};
  in[0].type = in[1].type = INPUT_KEYBOARD;
  in[0].ki.wVk = in[1].ki.wVk = vk;
  in[1].ki.dwFlags = KEYEVENTF_KEYUP;
  SendInput(2, in, sizeof in[0]);
}

void Foreground(HWND window) {
  SetForegroundWindow(window);
  Settle(window);
}

LogPixels::LogPixels(int dpi) {
  HKEY key;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    throw std::runtime_error("LogPixels: cannot open the desktop settings");
  DWORD size = sizeof old_, type = 0;
  had_ = RegQueryValueExA(key, "LogPixels", nullptr, &type, reinterpret_cast<BYTE*>(&old_), &size) ==
             ERROR_SUCCESS && type == REG_DWORD;
  DWORD value = DWORD(dpi);
  RegSetValueExA(key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
}

LogPixels::~LogPixels() {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
    return;
  if (had_)
    RegSetValueExA(key, "LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&old_), sizeof old_);
  else
    RegDeleteValueA(key, "LogPixels");
  RegCloseKey(key);
}

}  // namespace winrobot
