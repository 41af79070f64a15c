/*
 * Loads picture plug-in libraries and wraps their exported calls. Load resolves the entry points
 * and rejects any library that lacks the two information calls, does not report an import kind, or
 * lacks the three picture calls. Each wrapper calls into the library under that plug-in's own
 * critical section, so a plug-in is entered by one thread at a time. PluginFolders supplies the
 * folders to search, FindPlugins loads every .spi file in them, and PluginPatterns collects the
 * file patterns the loaded plug-ins report.
 */
#include "plugin_win32.h"

#include "locked_win32.h"
#include "path_text.h"

namespace sprigwell {
namespace {

// The progress callback the plug-ins get: never asks them to stop.
int WINAPI NoProgress(int, int, LONG_PTR) { return 0; }

// Looks up an export by name and casts it to the requested function-pointer type through void*;
// the result is null when the library has no such export.
template <typename Fn>
Fn Entry(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

std::unique_ptr<TPlugin> TPlugin::Load(const std::string& path) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (!module) return nullptr;
  std::unique_ptr<TPlugin> plugin(new TPlugin(module));
  // The section is set up right after construction because every early null return below destroys
  // plugin, whose destructor deletes the section and frees the library.
  InitializeCriticalSection(&plugin->lock_);
  plugin->get_plugin_info_ = Entry<winkit::spi::GetPluginInfoFn>(module, winkit::spi::kGetPluginInfo);
  plugin->is_supported_ = Entry<winkit::spi::IsSupportedFn>(module, winkit::spi::kIsSupported);
  plugin->get_picture_info_ = Entry<winkit::spi::GetPictureInfoFn>(module, winkit::spi::kGetPictureInfo);
  plugin->get_picture_ = Entry<winkit::spi::GetPictureFn>(module, winkit::spi::kGetPicture);
  plugin->get_preview_ = Entry<winkit::spi::GetPreviewFn>(module, winkit::spi::kGetPreview);
  // The two optional calls are kept as raw FARPROC values, and a null here does not reject the
  // plug-in.
  plugin->get_picture_ex_ = GetProcAddress(module, "GetPictureEx");
  plugin->get_multi_picture_ = GetProcAddress(module, "GetMultiPicture");
  if (!plugin->get_plugin_info_ || !plugin->is_supported_) return nullptr;
  // Only the picture-import kind ("..IN") serves pictures; it needs the three calls more.
  std::string kind;
  // Information index 0 is the kind string. For example, "00IN" passes because characters 2 and 3
  // are "IN", while anything shorter than four characters or with another suffix is rejected.
  if (!plugin->Info(0, kind) || kind.size() < 4 || kind.compare(2, 2, "IN") != 0) return nullptr;
  if (!plugin->get_picture_info_ || !plugin->get_picture_ || !plugin->get_preview_) return nullptr;
  return plugin;
}

TPlugin::~TPlugin() {
  DeleteCriticalSection(&lock_);
  FreeLibrary(module_);
}

bool TPlugin::Info(int index, std::string& text) {
  // The buffer is zeroed so that a plug-in writing nothing still leaves an empty string.
  char buffer[256] = {};
  int n;
  {
    Locked locked(lock_);
    n = get_plugin_info_(index, buffer, sizeof buffer);
  }
  // The plug-in's return value is the count of characters it wrote; zero or less means it has no
  // entry at that index.
  if (n <= 0) return false;
  // Forces a terminator even when the plug-in filled all 256 bytes without one.
  buffer[sizeof buffer - 1] = '\0';
  text = buffer;
  return true;
}

bool TPlugin::IsSupported(const std::string& path, const char* head) {
  Locked locked(lock_);
  // The const_cast only satisfies the entry point's non-const parameter type; head is passed on
  // exactly as the caller gave it.
  return is_supported_(path.c_str(), const_cast<char*>(head)) != 0;
}

int TPlugin::Decode(bool preview, const char* bytes, std::size_t size, HLOCAL* info, HLOCAL* bits) {
  // Both handles start as null so that the cleanup below can tell which ones the plug-in
  // allocated.
  HANDLE info_handle = nullptr, bits_handle = nullptr;
  int answer;
  {
    Locked locked(lock_);
    // GetPreview and GetPicture share one signature, so a single call serves both; with
    // kFromMemory the first argument is the bytes and the second is their size.
    auto call = preview ? get_preview_ : get_picture_;
    answer = call(bytes, static_cast<LONG_PTR>(size), winkit::spi::kFromMemory, &info_handle, &bits_handle,
                  reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&NoProgress)), 0);
  }
  // A success answer that arrives with either handle missing still counts as failure. Whichever
  // handle did come back is freed, and the result becomes kInternalError, so kOk always comes with
  // both handles.
  if (answer != winkit::spi::kOk || !info_handle || !bits_handle) {
    if (info_handle) LocalFree(info_handle);
    if (bits_handle) LocalFree(bits_handle);
    return answer == winkit::spi::kOk ? winkit::spi::kInternalError : answer;
  }
  *info = info_handle;
  *bits = bits_handle;
  return winkit::spi::kOk;
}

std::vector<std::string> PluginFolders() {
  std::vector<std::string> folders;
  char path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  // GetModuleFileNameA returns the full buffer size when it truncates, so only an n strictly below
  // MAX_PATH is taken as a whole path.
  if (n > 0 && n < sizeof path) {
    std::string program(path, n);
    // The folder is the path up to, but not including, its last separator; for example,
    // "C:\app\x.exe" gives "C:\app".
    const std::size_t slash = kit::LastSeparator(program);  // not the 0x5C of "表"
    if (slash != std::string::npos) folders.push_back(program.substr(0, slash));
  }
  char current[MAX_PATH] = {};
  const DWORD m = GetCurrentDirectoryA(sizeof current, current);
  // GetCurrentDirectoryA returns the size it needs when the buffer is too small, hence the same
  // upper bound check.
  if (m > 0 && m < sizeof current) folders.emplace_back(current, m);
  return folders;
}

TPluginList FindPlugins(const std::vector<std::string>& folders) {
  TPluginList plugins;
  std::vector<std::string> seen;
  for (const std::string& folder : folders) {
    // The current folder is often the program's: its plug-ins once.
    bool again = false;
    // Compares case-insensitively against every folder seen so far, so "C:\App" and "c:\app" are
    // searched once.
    for (const std::string& earlier : seen) again = again || lstrcmpiA(earlier.c_str(), folder.c_str()) == 0;
    seen.push_back(folder);
    const std::string pattern = folder + "\\*.spi";
    // The folder is recorded in seen before any skip. A pattern of MAX_PATH characters or more is
    // skipped rather than handed to FindFirstFileA.
    if (again || pattern.size() >= MAX_PATH) continue;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA(pattern.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) continue;
    do {
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      // Files that fail to load are dropped without notice.
      if (auto plugin = TPlugin::Load(folder + "\\" + found.cFileName)) plugins.push_back(std::move(plugin));
    } while (FindNextFileA(find, &found));
    FindClose(find);
  }
  return plugins;
}

std::vector<PatternPair> PluginPatterns(TPluginList& plugins) {
  std::vector<PatternPair> pairs;
  for (auto& plugin : plugins) {
    // Indices from 2 onward come in pairs, pattern then description: 2 and 3 give the first pair,
    // and 4 and 5 the next. The loop stops at the first index either call rejects, so a pattern
    // without its description is not kept.
    for (int index = 2;; index += 2) {
      PatternPair pair;
      if (!plugin->Info(index, pair.pattern) || !plugin->Info(index + 1, pair.description)) break;
      pairs.push_back(std::move(pair));
    }
  }
  return pairs;
}

}  // namespace sprigwell
