/*
 * The open-file dialog that picks the background picture, with a preview pane hooked beside its
 * file list. ChoosePicture builds the filter from the plug-ins' patterns and passes a stack
 * DialogState through lCustData, which outlives the modal dialog. Hook stores that pointer on the
 * hook window at WM_INITDIALOG, creates the pane once the dialog's controls exist, lays it out
 * again on each folder change, and sends every newly selected path (with shortcuts resolved) to
 * the pane. While the pane exists it is published through open_pane, and it is cleared at
 * WM_DESTROY.
 */
#include "picture_dialog_win32.h"

#include <commdlg.h>
#include <dlgs.h>
#include <objbase.h>
#include <shlobj.h>

#include <atomic>
#include <memory>

#include "picture_filter.h"
#include "plugin_win32.h"
#include "preview_pane_win32.h"
#include "texts.h"

namespace sprigwell {
namespace {

// Both values are scaled to the dialog's DPI by Scaled, so at 144 DPI the pane is 270 pixels wide.
constexpr int kPaneWidth = 180;  // at 96 DPI
constexpr int kGap = 8;

// Shared between ChoosePicture and Hook for one dialog; plugins points at ChoosePicture's local
// list, and previous is the last path sent to the pane.
struct DialogState {
  TPluginList* plugins = nullptr;
  std::unique_ptr<PreviewPane> pane;
  std::string previous;
  bool widened = false;
};

// Non-null only between CDN_INITDONE and WM_DESTROY; atomic, so OpenPreviewPane can read it
// without a lock.
std::atomic<PreviewPane*> open_pane{nullptr};

int Scaled(HWND window, int pixels) {
  HDC dc = GetDC(window);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(window, dc);
  // MulDiv rounds the result; a DPI of zero falls back to 96, which leaves the pixels unscaled.
  return MulDiv(pixels, dpi > 0 ? dpi : 96, 96);
}

// The file list of the explorer-style dialog: its shell view, else its placeholder.
HWND FileList(HWND dialog) {
  HWND list = GetDlgItem(dialog, lst2);
  if (!list || !IsWindowVisible(list)) list = GetDlgItem(dialog, lst1);
  return list;
}

// The pane beside the file list, as tall as the list; the dialog widened once to hold it.
void LayOut(HWND dialog, DialogState& state) {
  HWND list = FileList(dialog);
  if (!list || !state.pane) return;
  const int width = Scaled(dialog, kPaneWidth), gap = Scaled(dialog, kGap);
  // CDN_FOLDERCHANGE calls LayOut again, so without this flag each folder change would widen the
  // dialog once more.
  if (!state.widened) {
    RECT outer;
    GetWindowRect(dialog, &outer);
    SetWindowPos(dialog, nullptr, 0, 0, outer.right - outer.left + width + gap, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    state.widened = true;
  }
  RECT at;
  GetWindowRect(list, &at);
  // The list's screen rectangle is converted to dialog client coordinates by treating the RECT as
  // two POINTs.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&at), 2);
  SetWindowPos(state.pane->hwnd(), nullptr, at.right + gap, at.top, width, at.bottom - at.top, SWP_NOZORDER);
}

void Selected(HWND dialog, DialogState& state) {
  char name[MAX_PATH] = {}, folder[MAX_PATH] = {};
  // A result of zero or less means nothing is selected or the call failed, so the pane keeps its
  // last picture.
  if (SendMessageA(dialog, CDM_GETSPEC, sizeof name, reinterpret_cast<LPARAM>(name)) <= 0) return;
  if (SendMessageA(dialog, CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder)) <= 0) return;
  std::string file = name;
  // The spec may come wrapped in quotes, which would not form a valid path.
  if (file.size() >= 2 && file.front() == '"' && file.back() == '"') file = file.substr(1, file.size() - 2);
  std::string path = folder;
  if (!path.empty() && path.back() != '\\') path += '\\';  // a drive root ends in one already
  path += file;
  // Selection notices can repeat for the same file; this check avoids a second request for it.
  if (path == state.previous) return;
  state.previous = path;
  // A shortcut is resolved first, so the pane previews the picture that the link points to.
  state.pane->Request(ResolvedShortcut(path));
}

UINT_PTR CALLBACK Hook(HWND hook, UINT message, WPARAM, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* ofn = reinterpret_cast<OPENFILENAMEA*>(lparam);
      // The hook window is a child of the dialog, so later messages find the state here and reach
      // the dialog through GetParent.
      SetWindowLongPtrA(hook, GWLP_USERDATA, static_cast<LONG_PTR>(ofn->lCustData));
      return TRUE;
    }
    case WM_NOTIFY: {
      auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrA(hook, GWLP_USERDATA));
      // Notifications that arrive before WM_INITDIALOG has stored the pointer are ignored.
      if (!state) return 0;
      HWND dialog = GetParent(hook);
      switch (reinterpret_cast<OFNOTIFYA*>(lparam)->hdr.code) {
        case CDN_INITDONE:
          // The pane is created with an empty rectangle; LayOut then gives it its size and
          // position beside the list.
          state->pane = std::make_unique<PreviewPane>(*state->plugins);
          state->pane->Create(dialog, RECT{0, 0, 0, 0});
          open_pane = state->pane.get();
          LayOut(dialog, *state);
          break;
        case CDN_FOLDERCHANGE: LayOut(dialog, *state); break;
        case CDN_SELCHANGE:
          if (state->pane) Selected(dialog, *state);
          break;
      }
      return 0;
    }
    case WM_DESTROY: {
      auto* state = reinterpret_cast<DialogState*>(GetWindowLongPtrA(hook, GWLP_USERDATA));
      if (state && state->pane) {
        // The global is cleared before the pane is destroyed, so OpenPreviewPane never returns a
        // pane that is being torn down.
        open_pane = nullptr;
        state->pane.reset();
      }
      return 0;
    }
  }
  return 0;
}

}  // namespace

std::string ResolvedShortcut(const std::string& path) {
  // The extension is compared case-insensitively; a path shorter than four characters is returned
  // unchanged.
  if (path.size() < 4 || lstrcmpiA(path.c_str() + path.size() - 4, ".lnk") != 0) return path;
  std::string target = path;
  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link))))
    return path;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    wchar_t wide[MAX_PATH] = {};
    char resolved[MAX_PATH] = {};
    // If any step fails, target stays as the original path; GetPath must return exactly S_OK and a
    // non-empty name.
    if (MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, MAX_PATH) > 0 &&
        SUCCEEDED(file->Load(wide, STGM_READ)) &&
        link->GetPath(resolved, sizeof resolved, nullptr, 0) == S_OK && resolved[0])
      target = resolved;
    file->Release();
  }
  link->Release();
  return target;
}

PreviewPane* OpenPreviewPane() { return open_pane; }

std::optional<std::string> ChoosePicture(HWND owner, const std::string& current,
                                         const std::function<std::vector<std::string>()>& folders) {
  // The folders callback runs once for each dialog, so newly found plug-ins count from the next
  // opening onward.
  TPluginList plugins = FindPlugins(folders());
  const std::string filter = PictureFilter(PluginPatterns(plugins));
  // With no pattern there is nothing to open, so a message box is shown instead of the dialog.
  if (filter.empty()) {
    MessageBoxA(nullptr, texts::kNoPictureFiles, texts::kNoPictureFilesTitle, MB_OK);
    return std::nullopt;
  }
  char file[MAX_PATH] = {};
  // lstrcpynA truncates the initial name to fit the MAX_PATH buffer.
  lstrcpynA(file, InitialPictureName(current).c_str(), sizeof file);
  DialogState state;
  state.plugins = &plugins;
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrTitle = texts::kPictureDialogTitle;
  ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLEHOOK;
  ofn.lpfnHook = Hook;
  ofn.lCustData = reinterpret_cast<LPARAM>(&state);
  // This returns false both on cancel and on error; on success the buffer holds the chosen full
  // path.
  if (!GetOpenFileNameA(&ofn)) return std::nullopt;
  return std::string(file);
}

}  // namespace sprigwell
