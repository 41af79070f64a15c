// Real drag and drop: a file data object made by the shell, DoDragDrop on a thread of
// its own, and the mouse moved over the target with SendInput meanwhile.
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <atomic>
#include <thread>

#include "robot.h"
#include "wintest.h"

namespace winrobot {
namespace {

// Drops once the robot has reached the target; until then the drag goes on.
class DropSource : public IDropSource {
 public:
  explicit DropSource(const std::atomic<bool>* arrived) : arrived_(arrived) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDropSource) {
      *out = static_cast<IDropSource*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs_; }  // lives on the stack
  HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD) override {
    if (escape) return DRAGDROP_S_CANCEL;
    return arrived_->load() ? DRAGDROP_S_DROP : S_OK;
  }
  HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

 private:
  const std::atomic<bool>* arrived_;
  ULONG refs_ = 1;
};

// The shell's data object for files of one folder.
IDataObject* FileDataObject(const std::vector<std::string>& files, std::string* error) {
  std::vector<PIDLIST_ABSOLUTE> full;
  for (const std::string& f : files) {
    PIDLIST_ABSOLUTE pidl = nullptr;
    if (FAILED(SHParseDisplayName(wintest::Widen(f).c_str(), nullptr, &pidl, 0, nullptr))) {
      *error = "the shell does not know " + f;
      for (auto p : full) CoTaskMemFree(p);
      return nullptr;
    }
    full.push_back(pidl);
  }
  IDataObject* data = nullptr;
  IShellFolder* folder = nullptr;
  PCUITEMID_CHILD child = nullptr;
  if (SUCCEEDED(SHBindToParent(full[0], IID_IShellFolder, reinterpret_cast<void**>(&folder), &child))) {
    std::vector<PCUITEMID_CHILD> children;
    for (auto p : full) children.push_back(ILFindLastID(p));
    if (FAILED(folder->GetUIObjectOf(nullptr, UINT(children.size()), children.data(), IID_IDataObject,
                                     nullptr, reinterpret_cast<void**>(&data))))
      *error = "no data object for the files";
    folder->Release();
  } else {
    *error = "cannot bind to the files' folder";
  }
  for (auto p : full) CoTaskMemFree(p);
  return data;
}

}  // namespace

bool DragFiles(const std::vector<std::string>& files, POINT to, std::string* error) {
  std::string problem;
  if (files.empty()) problem = "no files to drag";
  HRESULT result = E_FAIL;
  DWORD effect = 0;
  if (problem.empty()) {
    // OLE wants a single-threaded apartment of its own.
    std::thread drag([&] {
      if (FAILED(OleInitialize(nullptr))) {
        problem = "OleInitialize failed";
        return;
      }
      if (IDataObject* data = FileDataObject(files, &problem)) {
        std::atomic<bool> arrived{false};
        DropSource source(&arrived);
        POINT from;
        GetCursorPos(&from);
        std::thread mover([&] {
          Sleep(100);
          for (int step = 1; step <= 10; ++step) {
            MouseTo({from.x + (to.x - from.x) * step / 10, from.y + (to.y - from.y) * step / 10});
            Sleep(30);
          }
          Sleep(150);  // a few drag-over rounds on the target
          arrived = true;
        });
        result = DoDragDrop(data, &source, DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, &effect);
        mover.join();
        data->Release();
      }
      OleUninitialize();
    });
    drag.join();
  }
  if (problem.empty() && result != DRAGDROP_S_DROP)
    problem = "the drag ended without a drop (" + std::to_string(long(result)) + ")";
  if (problem.empty() && effect == DROPEFFECT_NONE) problem = "the target refused the drop";
  if (error) *error = problem;
  return problem.empty();
}

}  // namespace winrobot
