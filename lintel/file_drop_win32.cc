/*
 * Lets a window take files dragged in through OLE drag and drop. The target starts with one
 * reference and deletes itself when Release brings the count to zero; its private destructor
 * leaves Release as the only way to delete it. DragEnter records whether the data offers a
 * file-drop list, and both DragEnter and DragOver show a copy only when it does and accepts_ takes
 * the point. Drop asks accepts_ again, reads the paths with DroppedFiles and hands them to
 * dropped_.
 */
#include "file_drop_win32.h"

#include <shellapi.h>

namespace lintel {
namespace {

FORMATETC HdropFormat() { return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

}  // namespace

std::vector<std::string> DroppedFiles(HDROP drop) {
  std::vector<std::string> files;
  // Index 0xFFFFFFFF asks for the count, and a null buffer asks for a name's length without its
  // terminating null, hence the len + 1 below.
  const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT len = DragQueryFileA(drop, i, nullptr, 0);
    std::string name(len + 1, '\0');
    name.resize(DragQueryFileA(drop, i, name.data(), len + 1));
    files.push_back(name);
  }
  return files;
}

DropTarget::DropTarget(std::function<bool(POINT)> accepts, std::function<void(std::vector<std::string>)> dropped)
    : accepts_(std::move(accepts)), dropped_(std::move(dropped)) {}

HRESULT DropTarget::QueryInterface(REFIID iid, void** out) {
  if (iid == IID_IUnknown || iid == IID_IDropTarget) {
    *out = static_cast<IDropTarget*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG DropTarget::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }

ULONG DropTarget::Release() {
  const LONG n = InterlockedDecrement(&refs_);
  if (n == 0) delete this;
  return static_cast<ULONG>(n);
}

DWORD DropTarget::Effect(POINTL pt) const {
  return has_files_ && accepts_(POINT{pt.x, pt.y}) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

HRESULT DropTarget::DragEnter(IDataObject* data, DWORD, POINTL pt, DWORD* effect) {
  FORMATETC format = HdropFormat();
  has_files_ = data->QueryGetData(&format) == S_OK;
  *effect = Effect(pt);
  return S_OK;
}

HRESULT DropTarget::DragOver(DWORD, POINTL pt, DWORD* effect) {
  *effect = Effect(pt);
  return S_OK;
}

HRESULT DropTarget::DragLeave() { return S_OK; }

HRESULT DropTarget::Drop(IDataObject* data, DWORD, POINTL pt, DWORD* effect) {
  *effect = DROPEFFECT_NONE;
  if (!accepts_(POINT{pt.x, pt.y})) return S_OK;
  FORMATETC format = HdropFormat();
  STGMEDIUM medium{};
  std::vector<std::string> files;
  // When GetData or GlobalLock fails, files stays empty and dropped_ is still called with the
  // empty list.
  if (data->GetData(&format, &medium) == S_OK) {
    if (auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal))) {
      files = DroppedFiles(drop);
      GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
  }
  *effect = DROPEFFECT_COPY;
  dropped_(std::move(files));
  return S_OK;
}

}  // namespace lintel
