// FileDrop: a drop by WM_DROPFILES (an HDROP as the shell builds it) and by OLE
// (the registered IDropTarget given a data object with CF_HDROP) ends in one callback.
#include "drop_target_win32.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "window_win32.h"
#include "wintest.h"

namespace winkit {
namespace {

using Paths = std::vector<std::string>;

// A window that takes files on its left half only.
class DropWindow : public Window {
 public:
  // Registers the class and creates a visible popup whose left half, client x below 100, takes
  // files.
  HWND Make() {
    Window::RegisterWindowClass(GetModuleHandleA(nullptr), "WinkitTestDrop");
    return Create(GetModuleHandleA(nullptr), "WinkitTestDrop", "drop", WS_POPUP | WS_VISIBLE, 0, 100, 100, 200,
                  100);
  }
  std::vector<Paths> drops;
  std::vector<POINT> points;
  std::unique_ptr<FileDrop> drop;

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    if (msg == WM_CREATE) {
      // Created in WM_CREATE, when hwnd() is already valid, so FileDrop can register with the
      // window.
      drop = std::make_unique<FileDrop>(
          hwnd(),
          [this](Paths paths, POINT at) {
            drops.push_back(std::move(paths));
            points.push_back(at);
          },
          [this](POINT screen) {
            // The accepts callback gets screen coordinates, so they are turned back into client
            // ones before the half test.
            ScreenToClient(hwnd(), &screen);
            return screen.x < 100;
          });
      return 0;
    }
    // Reset on WM_DESTROY while the window still exists, so the destructor can revoke the
    // registration.
    if (msg == WM_DESTROY) drop.reset();
    // After the reset, drop is null and messages go to the default handling.
    if (drop && drop->HandleMessage(msg, wp, lp)) return 0;
    return Window::OnMessage(msg, wp, lp);
  }
};

class FileDropTest : public ::testing::Test {
 protected:
  // OLE is initialised once for the suite on this thread, so RegisterDragDrop succeeds for each
  // test window's FileDrop.
  static void SetUpTestSuite() { OleInitialize(nullptr); }
  static void TearDownTestSuite() { OleUninitialize(); }
  void SetUp() override { ASSERT_NE(window_.Make(), nullptr); }
  // Turns a client point of the test window into screen coordinates, the form the callbacks
  // report.
  POINT Screen(POINT client) const {
    ClientToScreen(window_.hwnd(), &client);
    return client;
  }
  DropWindow window_;
  wintest::TempFolder dir_;
};

TEST_F(FileDropTest, DroppedFilesReadsWideAndNarrowHandles) {
  // "ソース.dde": a trail byte 0x5C inside the name.
  const Paths files = {dir_.Write("a.dde"), dir_.Write("\x83\x5c\x81\x5b\x83\x58.dde")};
  // The wide and the ANSI form of an HDROP must each give back exactly the paths written, with no
  // name split at its trail byte.
  for (bool wide : {true, false}) {
    HGLOBAL drop = wintest::MakeHdrop(files, {0, 0}, wide);
    EXPECT_EQ(DroppedFiles(static_cast<HDROP>(drop)), files) << wide;
    // The test frees the handle, since DroppedFiles only reads it.
    GlobalFree(drop);
  }
}

TEST_F(FileDropTest, WmDropFilesReachesTheCallback) {
  const Paths files = {dir_.Write("one.txt"), dir_.Write("two.txt")};
  // Sends WM_DROPFILES at client point 20, 30, which lies in the accepting half.
  wintest::DropFiles(window_.hwnd(), files, {20, 30});
  ASSERT_EQ(window_.drops.size(), 1u);  // at once, not posted
  EXPECT_EQ(window_.drops[0], files);
  // HandleMessage turns the point into screen coordinates before the callback.
  EXPECT_EQ(window_.points[0].x, Screen({20, 30}).x);
  EXPECT_EQ(window_.points[0].y, Screen({20, 30}).y);
}

TEST_F(FileDropTest, WmDropFilesOutsideTheAcceptedPlaceIsIgnored) {
  // Client x 150 is in the right half, so the accepts callback refuses it.
  wintest::DropFiles(window_.hwnd(), {dir_.Write("one.txt")}, {150, 30});
  // Pumping shows that nothing deferred arrives later either.
  wintest::Pump();
  EXPECT_TRUE(window_.drops.empty());
}

// A data object holding files as CF_HDROP, as the shell offers them.
class FilesData final : public IDataObject {
 public:
  explicit FilesData(Paths files) : files_(std::move(files)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDataObject) {
      *out = static_cast<IDataObject*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  // Release never deletes, because the object lives on the test's stack.
  ULONG STDMETHODCALLTYPE Release() override { return --refs_; }  // lives on the stack
  HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override {
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    medium->tymed = TYMED_HGLOBAL;
    // Each call builds a new HDROP with no release object, so the receiver frees it when it
    // releases the medium.
    medium->hGlobal = wintest::MakeHdrop(files_);
    medium->pUnkForRelease = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override {
    // Only CF_HDROP in an HGLOBAL is offered, the format the target asks for.
    return format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
  }
  HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
    out->ptd = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
    return OLE_E_ADVISENOTSUPPORTED;
  }
  HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
  HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

 private:
  Paths files_;
  ULONG refs_ = 1;
};

TEST_F(FileDropTest, OleDropReachesTheCallbackAfterTheDrag) {
  ASSERT_TRUE(window_.drop->ole_registered());
  IDropTarget* target = window_.drop->ole_target();
  const Paths files = {dir_.Write("ole.txt")};
  FilesData data(files);
  const POINT at = Screen({30, 40});
  DWORD effect = DROPEFFECT_COPY;
  // The test calls the target directly instead of running a real drag; the point lies in the
  // accepting half.
  ASSERT_EQ(target->DragEnter(&data, MK_LBUTTON, POINTL{at.x, at.y}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  effect = DROPEFFECT_COPY;
  ASSERT_EQ(target->Drop(&data, 0, POINTL{at.x, at.y}, &effect), S_OK);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
  // Drop has only queued the files; the callback waits for the posted message.
  EXPECT_TRUE(window_.drops.empty());  // the drag source is not kept waiting
  // Pumps messages until the callback runs, giving up after the time limit.
  ASSERT_TRUE(wintest::PumpUntil([&] { return !window_.drops.empty(); }, 5000));
  EXPECT_EQ(window_.drops[0], files);
  // OLE points are already screen coordinates and are passed on unchanged.
  EXPECT_EQ(window_.points[0].x, at.x);
  EXPECT_EQ(window_.points[0].y, at.y);
}

TEST_F(FileDropTest, OleDropOutsideTheAcceptedPlaceIsRefused) {
  IDropTarget* target = window_.drop->ole_target();
  FilesData data({dir_.Write("ole.txt")});
  const POINT at = Screen({150, 40});
  DWORD effect = DROPEFFECT_COPY;
  target->DragEnter(&data, MK_LBUTTON, POINTL{at.x, at.y}, &effect);
  // Client x 150 is refused at DragEnter; Drop then leaves the effect at none and queues nothing.
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  effect = DROPEFFECT_COPY;
  target->Drop(&data, 0, POINTL{at.x, at.y}, &effect);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  // A short pump gives any posted delivery a chance to arrive.
  wintest::Pump(50);
  EXPECT_TRUE(window_.drops.empty());
}

TEST_F(FileDropTest, DataWithoutFilesIsRefused) {
  IDropTarget* target = window_.drop->ole_target();
  // A data object that offers no CF_HDROP: DragEnter answers no effect.
  class Empty final : public IDataObject {
   public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    // The counts are fixed because the object lives on the stack.
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC*) override { return DV_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
  } empty;
  const POINT at = Screen({30, 40});
  DWORD effect = DROPEFFECT_COPY;
  // The point is in the accepting half, so the none effect comes only from QueryGetData failing.
  target->DragEnter(&empty, MK_LBUTTON, POINTL{at.x, at.y}, &effect);
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  // Ends the drag the way OLE does after a refused enter.
  target->DragLeave();
}

TEST_F(FileDropTest, DetachesWhenTheWindowGoes) {
  HWND hwnd = window_.hwnd();
  // WM_DESTROY reaches OnMessage, which resets drop, so its destructor runs while the window is
  // still valid.
  DestroyWindow(hwnd);
  EXPECT_EQ(window_.drop, nullptr);
  // Registering again succeeds only when the old registration is gone.
  HWND again = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(again, nullptr);
  {
    FileDrop drop(again, [](Paths, POINT) {});
    // Succeeds on the fresh window; this FileDrop revokes its registration when it leaves the
    // scope.
    EXPECT_TRUE(drop.ole_registered());
  }
  {
    // The FileDrop revoked its registration: a new one is accepted.
    FileDrop second(again, [](Paths, POINT) {});
    EXPECT_TRUE(second.ole_registered());
  }
  DestroyWindow(again);
}

}  // namespace
}  // namespace winkit
