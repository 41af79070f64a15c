// Susie picture plug-ins: one loaded library with its entry points and its
// lock, and the list of those found in folders, built for one use.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "picture_filter.h"
#include "spi_win32.h"

namespace sprigwell {

class TPlugin {
 public:
  // The library at path when it exports every entry point a picture plug-in
  // needs; null otherwise (the library is unloaded again).
  static std::unique_ptr<TPlugin> Load(const std::string& path);
  ~TPlugin();
  TPlugin(const TPlugin&) = delete;
  TPlugin& operator=(const TPlugin&) = delete;

  // GetPluginInfo(index) into a 256-byte buffer; false when it answers 0.
  bool Info(int index, std::string& text);
  // IsSupported with the file's first 2048 bytes.
  bool IsSupported(const std::string& path, const char* head);
  // GetPicture or GetPreview on bytes in memory: the two local-memory handles
  // on success (the caller frees them), else the plug-in's answer.
  int Decode(bool preview, const char* bytes, std::size_t size, HLOCAL* info, HLOCAL* bits);

 private:
  TPlugin(HMODULE module) : module_(module) {}

  HMODULE module_;
  winkit::spi::GetPluginInfoFn get_plugin_info_ = nullptr;
  winkit::spi::IsSupportedFn is_supported_ = nullptr;
  winkit::spi::GetPictureInfoFn get_picture_info_ = nullptr;
  winkit::spi::GetPictureFn get_picture_ = nullptr;
  winkit::spi::GetPreviewFn get_preview_ = nullptr;
  FARPROC get_picture_ex_ = nullptr;     // optional, unused
  FARPROC get_multi_picture_ = nullptr;  // optional, unused
  CRITICAL_SECTION lock_;
};

using TPluginList = std::vector<std::unique_ptr<TPlugin>>;

// The program's folder, then the current folder.
std::vector<std::string> PluginFolders();
// Every "*.spi" of the folders that loads, folder by folder in enumeration order.
TPluginList FindPlugins(const std::vector<std::string>& folders);
// The (pattern, description) pairs of the plug-ins' information indices 2, 3, ...
std::vector<PatternPair> PluginPatterns(TPluginList& plugins);

}  // namespace sprigwell
