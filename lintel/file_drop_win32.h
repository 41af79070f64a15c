// An OLE drop target that takes dropped files (CF_HDROP) for a window.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

#include <functional>
#include <string>
#include <vector>

namespace lintel {

// The files of a file-drop handle, as full paths in the ANSI code page.
std::vector<std::string> DroppedFiles(HDROP drop);

class DropTarget final : public IDropTarget {
 public:
  // accepts: whether a drop at this screen point is taken; dropped: the files of a
  // drop, called from the drop itself (keep it short: the drag source waits).
  DropTarget(std::function<bool(POINT)> accepts, std::function<void(std::vector<std::string>)> dropped);

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL pt, DWORD* effect) override;
  HRESULT STDMETHODCALLTYPE DragLeave() override;
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override;

 private:
  ~DropTarget() = default;
  DWORD Effect(POINTL pt) const;

  std::function<bool(POINT)> accepts_;
  std::function<void(std::vector<std::string>)> dropped_;
  LONG refs_ = 1;
  bool has_files_ = false;
};

}  // namespace lintel
