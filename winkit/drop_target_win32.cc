/*
 * Collects files dropped on a window, both through OLE drag and drop and through WM_DROPFILES, and
 * reports both through one callback. During an OLE drag the COM target checks the data and the
 * point. On Drop it reads the paths and hands them to Queue, which stores them and posts a
 * registered message. HandleMessage then pops the oldest pending drop and calls the handler.
 * WM_DROPFILES drops are read and delivered at once, and the accepts callback decides for both
 * roads whether a screen point takes files.
 */
#include "drop_target_win32.h"

#include <utility>

namespace winkit {
namespace {

FORMATETC HdropFormat() { return {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

}  // namespace

std::vector<std::string> DroppedFiles(HDROP drop) {
  std::vector<std::string> files;
  // The all-ones index asks for the file count rather than for a name.
  const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT len = DragQueryFileA(drop, i, nullptr, 0);
    // The returned length excludes the terminator, so the buffer gets one more character and is
    // then cut to the characters copied.
    std::string name(len + 1, '\0');
    name.resize(DragQueryFileA(drop, i, name.data(), len + 1));
    files.push_back(name);
  }
  return files;
}

// The COM object; it outlives its FileDrop while OLE still holds it.
class FileDrop::Target final : public IDropTarget {
 public:
  explicit Target(FileDrop* owner) : owner_(owner) {}
  // OLE may still call this object after its FileDrop is gone; after Detach every drag is refused
  // and Drop queues nothing.
  void Detach() { owner_ = nullptr; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDropTarget) {
      *out = static_cast<IDropTarget*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refs_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG n = InterlockedDecrement(&refs_);
    // The destructor is private, so the object is deleted only here, when the last reference is
    // released.
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD, POINTL pt, DWORD* effect) override {
    FORMATETC format = HdropFormat();
    // The format is checked once per drag, and DragOver reuses the result.
    has_files_ = data != nullptr && data->QueryGetData(&format) == S_OK;
    *effect = Effect(pt);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL pt, DWORD* effect) override {
    *effect = Effect(pt);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL pt, DWORD* effect) override {
    *effect = DROPEFFECT_NONE;
    const POINT at{pt.x, pt.y};
    // A refused drop leaves the effect at none and queues nothing.
    if (owner_ == nullptr || !owner_->Accepts(at)) return S_OK;
    FORMATETC format = HdropFormat();
    STGMEDIUM medium{};
    std::vector<std::string> files;
    // If the data or the handle cannot be read, files stays empty and an empty list is still
    // queued.
    if (data != nullptr && data->GetData(&format, &medium) == S_OK) {
      if (auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal))) {
        files = DroppedFiles(drop);
        GlobalUnlock(medium.hGlobal);
      }
      ReleaseStgMedium(&medium);
    }
    *effect = DROPEFFECT_COPY;
    owner_->Queue(std::move(files), at);
    return S_OK;
  }

 private:
  ~Target() = default;
  DWORD Effect(POINTL pt) const {
    return has_files_ && owner_ != nullptr && owner_->Accepts(POINT{pt.x, pt.y}) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
  }

  FileDrop* owner_;
  // Starts at 1 for the reference FileDrop holds; its destructor releases it.
  LONG refs_ = 1;
  bool has_files_ = false;
};

FileDrop::FileDrop(HWND window, DropHandler dropped, DropAccepts accepts)
    : window_(window),
      dropped_(std::move(dropped)),
      accepts_(std::move(accepts)),
      deliver_message_(RegisterWindowMessageA("winkit.FileDrop.deliver")) {
  target_ = new Target(this);
  registered_ = RegisterDragDrop(window_, target_) == S_OK;
  DragAcceptFiles(window_, TRUE);
}

FileDrop::~FileDrop() {
  // Once the window is destroyed, there is no registration to revoke and no setting to clear.
  if (IsWindow(window_)) {
    if (registered_) RevokeDragDrop(window_);
    DragAcceptFiles(window_, FALSE);
  }
  // Detach comes before Release, so a target that OLE still holds stops calling into this object.
  target_->Detach();
  target_->Release();
}

IDropTarget* FileDrop::ole_target() const { return target_; }

void FileDrop::Queue(std::vector<std::string> paths, POINT screen_point) {
  pending_.push_back({std::move(paths), screen_point});
  // The address travels in lParam so that HandleMessage can tell which FileDrop posted it.
  PostMessageA(window_, deliver_message_, 0, reinterpret_cast<LPARAM>(this));
}

bool FileDrop::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DROPFILES) {
    auto drop = reinterpret_cast<HDROP>(wp);
    POINT at{};
    DragQueryPoint(drop, &at);  // client coordinates of window_
    ClientToScreen(window_, &at);
    std::vector<std::string> files = DroppedFiles(drop);
    // DragFinish frees the handle, so it runs before the callback and also when the point is
    // refused.
    DragFinish(drop);
    if (Accepts(at)) dropped_(std::move(files), at);
    return true;
  }
  // Every FileDrop gets the same message number for the same name, so lp must match this object's
  // address.
  if (msg == deliver_message_ && lp == reinterpret_cast<LPARAM>(this)) {
    // Each post matches one entry; an empty queue means nothing is left to deliver, but the
    // message is still consumed.
    if (pending_.empty()) return true;
    Pending drop = std::move(pending_.front());
    pending_.pop_front();
    dropped_(std::move(drop.paths), drop.screen_point);
    return true;
  }
  return false;
}

}  // namespace winkit
