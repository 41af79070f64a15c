// The picture dialog's preview pane: a worker thread decodes the selected file
// with the plug-ins; the pane shows it fitted, framed, with its size.
#pragma once

#include <windows.h>

#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "picture_win32.h"
#include "preview_fit.h"
#include "window_win32.h"

namespace sprigwell {

inline constexpr char kPreviewClass[] = "TOfnPreviewWnd";

class PreviewPane : public winkit::Window {
 public:
  // plugins must outlive the pane.
  explicit PreviewPane(TPluginList& plugins) : plugins_(plugins) {}
  ~PreviewPane() override;

  HWND Create(HWND parent, const RECT& place);
  // Previews the file (nothing for an empty name) on the worker thread.
  void Request(const std::string& path);
  // Waits until the worker has handled every request; false on time-out.
  bool WaitDone(DWORD milliseconds) const;

  // What the pane shows (window thread).
  SIZE picture_size() const { return SIZE{picture_.width, picture_.height}; }
  std::optional<PreviewPlace> place() const { return place_; }

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Start();
  void Stop();
  void Work();
  void TakeDecoded();
  void Fit();
  void Paint(HDC dc);
  RECT PictureArea() const;

  TPluginList& plugins_;
  HANDLE stop_ = nullptr, request_ = nullptr, done_ = nullptr;
  std::thread worker_;
  std::mutex mutex_;  // requested_, pending_, decoded_
  std::string requested_;
  bool pending_ = false;
  std::optional<TPicture> decoded_;
  TPicture picture_;
  std::optional<PreviewPlace> place_;
};

}  // namespace sprigwell
