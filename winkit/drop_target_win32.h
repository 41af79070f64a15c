// Files dropped on a window, by either road: OLE drag and drop (an IDropTarget
// reading CF_HDROP; the shell's drags, and under Wine the only road from another
// process) and WM_DROPFILES (DragAcceptFiles). Both end in one callback.
//
// OLE must be initialised on the window's thread (OleInitialize, the program's
// job, before the FileDrop is made); without it only WM_DROPFILES arrives.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace winkit {

// The files of a file-drop handle, as full paths in the ANSI code page.
std::vector<std::string> DroppedFiles(HDROP drop);

// Whether a drop at this screen point is taken.
using DropAccepts = std::function<bool(POINT screen_point)>;
// The files of a drop and where it landed (screen coordinates).
using DropHandler = std::function<void(std::vector<std::string> paths, POINT screen_point)>;

class FileDrop {
 public:
  // Attaches to window: RegisterDragDrop and DragAcceptFiles. accepts may be
  // empty (every point is taken). The window procedure hands its messages to
  // HandleMessage.
  FileDrop(HWND window, DropHandler dropped, DropAccepts accepts = nullptr);
  // Detaches: RevokeDragDrop and DragAcceptFiles(FALSE), if the window still exists.
  ~FileDrop();
  FileDrop(const FileDrop&) = delete;
  FileDrop& operator=(const FileDrop&) = delete;

  // For the window procedure: handles WM_DROPFILES (reads the files, DragFinish,
  // then the callback when accepted) and the message that delivers an OLE drop.
  // True when msg was one of them; the window procedure then returns 0.
  //
  // An OLE drop is delivered after the drag has ended (posted to the window), so
  // that the drag source is not kept waiting while the program works.
  bool HandleMessage(UINT msg, WPARAM wp, LPARAM lp);

  // Whether RegisterDragDrop succeeded (false without OleInitialize).
  bool ole_registered() const { return registered_; }
  // The registered drop target (for tests that drive it directly).
  IDropTarget* ole_target() const;

 private:
  class Target;
  struct Pending {
    std::vector<std::string> paths;
    POINT screen_point;
  };
  bool Accepts(POINT screen_point) const { return !accepts_ || accepts_(screen_point); }
  void Queue(std::vector<std::string> paths, POINT screen_point);

  HWND window_;
  DropHandler dropped_;
  DropAccepts accepts_;
  Target* target_ = nullptr;
  bool registered_ = false;
  std::deque<Pending> pending_;
  UINT deliver_message_;
};

}  // namespace winkit
