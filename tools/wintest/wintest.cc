/*
 * Test helpers for CP932/UTF-16 text, message pumping with timeouts, build and temp folders, and
 * reading and driving controls by messages. Readers such as Text and Items use SendMessageTimeout
 * so a hung window in another process cannot stall the test. Click, Type and Key send
 * synchronously and return once the target has handled them. MakeHdrop builds the DROPFILES block
 * that WM_DROPFILES carries, and DropFiles delivers it.
 */
#include "wintest.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <stdexcept>

#include "path_text.h"
#include "program_path.h"

namespace wintest {

// First call measures, second fills; empty input returns at once rather than converting zero
// characters.
std::wstring Widen(const std::string& cp932) {
  if (cp932.empty()) return {};
  int n = MultiByteToWideChar(932, 0, cp932.data(), int(cp932.size()), nullptr, 0);
  std::wstring out(size_t(n), L'\0');
  MultiByteToWideChar(932, 0, cp932.data(), int(cp932.size()), out.data(), n);
  return out;
}

std::string Narrow(const std::wstring& text) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(932, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n), '\0');
  WideCharToMultiByte(932, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// With ms <= 0 it drains the queue once; otherwise it sleeps in MsgWaitForMultipleObjects until a
// message arrives or the remaining time runs out, then drains again.
void Pump(int ms) {
  DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {  // keep it for whoever waits on it
        PostQuitMessage(int(msg.wParam));
        return;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    DWORD spent = GetTickCount() - start;
    // Unsigned tick differences stay right across the GetTickCount wraparound.
    if (ms <= 0 || spent >= DWORD(ms)) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(ms) - spent, QS_ALLINPUT);
  }
}

// done() is asked once more at the deadline, so a condition that just turned true is still
// reported.
bool PumpUntil(const std::function<bool()>& done, int timeout_ms) {
  DWORD start = GetTickCount();
  for (;;) {
    if (done()) return true;
    if (GetTickCount() - start >= DWORD(timeout_ms)) return done();
    Pump(10);
  }
}

std::string ExeDir() { return std::string(kit::FolderPart(kit::ProgramPath(), "\\")); }

std::string BuildSubdir(const std::string& name) {
  std::string bin = ExeDir();                      // ...\build\windows\bin\ .
  std::string parent = bin.substr(0, bin.find_last_of('\\', bin.size() - 2) + 1);
  std::string dir = parent + name + "\\";
  // The result is not checked, so an existing folder is simply reused.
  CreateDirectoryA(dir.c_str(), nullptr);
  return dir;
}

namespace {

// dir ends in a backslash; subfolders are emptied recursively before the folder itself is removed.
void RemoveTree(const std::string& dir) {
  WIN32_FIND_DATAA fd;
  HANDLE find = FindFirstFileA((dir + "*").c_str(), &fd);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::string name = fd.cFileName;
      if (name == "." || name == "..") continue;
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RemoveTree(dir + name + "\\");
      else
        DeleteFileA((dir + name).c_str());
    } while (FindNextFileA(find, &fd));
    FindClose(find);
  }
  RemoveDirectoryA(dir.c_str());
}

}  // namespace

TempFolder::TempFolder() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  // One counter for the whole process, incremented atomically, so folders get distinct names; up
  // to 100 names are tried before throwing.
  static LONG counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string dir = std::string(temp) + "kit-" + std::to_string(GetCurrentProcessId()) + "-" +
                      std::to_string(InterlockedIncrement(&counter));
    if (CreateDirectoryA(dir.c_str(), nullptr)) {
      path_ = dir + "\\";
      return;
    }
  }
  throw std::runtime_error("TempFolder: cannot create a folder under " + std::string(temp));
}

TempFolder::~TempFolder() { RemoveTree(path_); }

std::string TempFolder::Write(const std::string& name, const std::string& bytes) {
  std::string full = path_ + name;
  // CREATE_ALWAYS truncates an existing file of that name.
  HANDLE h = CreateFileA(full.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("TempFolder: cannot create " + full);
  DWORD written = 0;
  WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr);
  CloseHandle(h);
  return full;
}

HWND Child(HWND parent, int id) { return GetDlgItem(parent, id); }

namespace {

struct FindChildArgs {
  const char* cls;
  const char* text;
  HWND found;
};

BOOL CALLBACK FindChildProc(HWND hwnd, LPARAM lp) {
  auto* args = reinterpret_cast<FindChildArgs*>(lp);
  // A null filter matches anything; EnumChildWindows visits all descendants, and the first match
  // stops it.
  if (args->cls && ClassOf(hwnd) != args->cls) return TRUE;
  if (args->text && Text(hwnd) != args->text) return TRUE;
  args->found = hwnd;
  return FALSE;
}

}  // namespace

HWND FindChild(HWND parent, const char* cls, const char* text) {
  FindChildArgs args{cls, text, nullptr};
  EnumChildWindows(parent, FindChildProc, reinterpret_cast<LPARAM>(&args));
  return args.found;
}

std::string ClassOf(HWND hwnd) {
  char name[257] = {};
  int n = GetClassNameA(hwnd, name, sizeof name);
  // A failed call returns 0, giving an empty string.
  return std::string(name, size_t(n > 0 ? n : 0));
}

std::string Text(HWND hwnd) {
  DWORD_PTR len = 0;
  // A timeout or failure gives an empty string.
  if (!SendMessageTimeoutA(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &len)) return {};
  // The A length may be an upper bound; WM_GETTEXT's result is exact.
  std::string text(size_t(len) * 2 + 1, '\0');
  DWORD_PTR got = 0;
  SendMessageTimeoutA(hwnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, 5000, &got);
  // Trimmed at the first NUL, so the string ends where the copied text does.
  text.resize(std::strlen(text.c_str()));
  return text;
}

void SetText(HWND hwnd, const std::string& cp932) { SetWindowTextA(hwnd, cp932.c_str()); }

void Click(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

void Type(HWND hwnd, const std::string& cp932) {
  // One WM_CHAR per UTF-16 unit, so a surrogate pair goes out as two messages.
  for (wchar_t c : Widen(cp932)) SendMessageW(hwnd, WM_CHAR, c, 1);
}

POINT ScreenCenter(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

POINT ClientCenter(HWND parent, HWND child) {
  POINT pt = ScreenCenter(child);
  ScreenToClient(parent, &pt);
  return pt;
}

void Key(HWND hwnd, UINT vk) {
  // Type 0 maps the virtual key to a scan code, placed in bits 16-23 of lParam.
  UINT scan = MapVirtualKeyA(vk, 0);
  SendMessageA(hwnd, WM_KEYDOWN, vk, LPARAM(1 | (scan << 16)));
  // Bits 30 and 31 mark the key as previously down and now released, as a real key-up does.
  SendMessageA(hwnd, WM_KEYUP, vk, LPARAM(1 | (scan << 16) | (3u << 30)));
}

namespace {

// Items of a list (LB_/CB_ messages given). The W form: A strings of another
// process's list come back garbled.
std::vector<std::string> Items(HWND hwnd, UINT count_msg, UINT len_msg, UINT text_msg) {
  std::vector<std::string> items;
  DWORD_PTR count = 0;
  // A failed or timed-out count returns no items.
  if (!SendMessageTimeoutW(hwnd, count_msg, 0, 0, SMTO_ABORTIFHUNG, 5000, &count)) return items;
  for (WPARAM i = 0; i < WPARAM(count); ++i) {
    DWORD_PTR len = 0;
    SendMessageTimeoutW(hwnd, len_msg, i, 0, SMTO_ABORTIFHUNG, 5000, &len);
    // LB_ERR and CB_ERR are negative, so an error length becomes 0 and the item reads as empty.
    if (LONG_PTR(len) < 0) len = 0;
    std::wstring text(size_t(len) + 1, L'\0');
    DWORD_PTR got = 0;
    SendMessageTimeoutW(hwnd, text_msg, i, reinterpret_cast<LPARAM>(text.data()),
                        SMTO_ABORTIFHUNG, 5000, &got);
    text.resize(wcslen(text.c_str()));
    items.push_back(Narrow(text));
  }
  return items;
}

}  // namespace

std::vector<std::string> ListItems(HWND listbox) {
  return Items(listbox, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT);
}

std::vector<std::string> ComboItems(HWND combo) {
  return Items(combo, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT);
}

// Both forms are built, but only the one chosen by wide is copied after the header, where pFiles
// points. The list ends with an extra NUL: {"a"} gives a\0\0.
HGLOBAL MakeHdrop(const std::vector<std::string>& files, POINT pt, bool wide) {
  std::string narrow;
  std::wstring wides;
  for (const std::string& f : files) {
    narrow += f;
    narrow += '\0';
    wides += Widen(f);
    wides += L'\0';
  }
  narrow += '\0';
  wides += L'\0';
  size_t names = wide ? wides.size() * sizeof(wchar_t) : narrow.size();
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + names);
  if (!mem) return nullptr;
  auto* df = static_cast<DROPFILES*>(GlobalLock(mem));
  df->pFiles = sizeof(DROPFILES);
  df->pt = pt;
  df->fNC = FALSE;
  df->fWide = wide;
  std::memcpy(reinterpret_cast<char*>(df) + sizeof(DROPFILES),
              wide ? static_cast<const void*>(wides.data()) : narrow.data(), names);
  GlobalUnlock(mem);
  return mem;
}

LRESULT DropFiles(HWND hwnd, const std::vector<std::string>& files, POINT pt, bool wide) {
  // Sent synchronously, so the window's handler has run before this returns.
  return SendMessageA(hwnd, WM_DROPFILES, reinterpret_cast<WPARAM>(MakeHdrop(files, pt, wide)), 0);
}

void BeDpiAware() {
  using SetContext = BOOL(WINAPI*)(HANDLE);
  HMODULE user = GetModuleHandleA("user32.dll");
  // Looked up at run time; where it is missing or fails, the older system-wide awareness is set
  // instead.
  auto set = reinterpret_cast<SetContext>(
      reinterpret_cast<void*>(GetProcAddress(user, "SetProcessDpiAwarenessContext")));
  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE is (HANDLE)-3.
  if (!set || !set(reinterpret_cast<HANDLE>(LONG_PTR(-3)))) SetProcessDPIAware();
}

int SystemDpi() {
  HDC dc = GetDC(nullptr);
  int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return dpi;
}

}  // namespace wintest
