/*
 * Runs the name, editor-settings and find dialogs as modal dialog boxes. Each is driven by a
 * procedure that reads its state from a caller-owned struct passed through DialogBoxParamA.
 * StateOf keeps that pointer in DWLP_USER from WM_INITDIALOG on, so later messages can find it,
 * and results reach the caller only when the dialog ends with IDOK. The find dialog rebuilds its
 * list from a TFindFilter a short timer after each edit change. The editor path field is
 * subclassed so that it accepts dropped files.
 */
#include "dialogs_win32.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include "drop_target_win32.h"
#include "find.h"
#include "resource.h"
#include "texts.h"
#include "tree.h"
#include "window_win32.h"

namespace sprigwell {
namespace {

constexpr UINT_PTR kFindTimer = 1;
constexpr UINT_PTR kDropSubclass = 1;

// The buffer holds max + 1 bytes and is trimmed to the count copied, so the result has at most max
// bytes; for example, max 255 gives a 256-byte buffer.
std::string ItemText(HWND dialog, int id, std::size_t max) {
  std::string text(max + 1, '\0');
  const UINT n = GetDlgItemTextA(dialog, id, text.data(), static_cast<int>(text.size()));
  text.resize(n);
  return text;
}

template <class State>
State* StateOf(HWND dialog, UINT message, LPARAM lparam) {
  // Until WM_INITDIALOG stores the pointer, DWLP_USER reads as 0, so earlier messages get a null
  // state; each procedure touches the state only in messages that come after it.
  if (message == WM_INITDIALOG) SetWindowLongPtrA(dialog, DWLP_USER, lparam);
  return reinterpret_cast<State*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

void CenterOnScreen(HWND dialog) {
  RECT r;
  GetWindowRect(dialog, &r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  // Places the dialog half the free space in from each edge; SWP_NOSIZE keeps the size from the
  // template.
  SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - w) / 2, (GetSystemMetrics(SM_CYSCREEN) - h) / 2, 0,
               0, SWP_NOSIZE | SWP_NOZORDER);
}

// --- name dialog ---

struct NameState {
  std::string caption, label, initial, result;
};

INT_PTR CALLBACK NameProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  NameState* state = StateOf<NameState>(dialog, message, lparam);
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextA(dialog, state->caption.c_str());
      SetDlgItemTextA(dialog, IDC_NAME_LABEL, state->label.c_str());
      // This 255 matches the bound that ItemText reads back on OK.
      SendDlgItemMessageA(dialog, IDC_NAME_EDIT, EM_LIMITTEXT, 255, 0);
      SetDlgItemTextA(dialog, IDC_NAME_EDIT, state->initial.c_str());
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK) {
        state->result = ItemText(dialog, IDC_NAME_EDIT, 255);
        EndDialog(dialog, IDOK);
      } else if (LOWORD(wparam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
      }
      return TRUE;
  }
  return FALSE;
}

// --- editor settings dialog ---

// The editor path field takes the first dropped file, unless it is a folder.
LRESULT CALLBACK PathFieldProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
  if (message == WM_DROPFILES) {
    const std::vector<std::string> paths = winkit::DroppedFiles(reinterpret_cast<HDROP>(wparam));
    // The drop handle is released once the paths have been copied out.
    DragFinish(reinterpret_cast<HDROP>(wparam));
    // Only the first path is considered, and only when it is 1 to 255 bytes long; the rest of the
    // drop is ignored.
    if (!paths.empty() && !paths[0].empty() && paths[0].size() <= 255) {
      const DWORD attributes = GetFileAttributesA(paths[0].c_str());
      // A path whose attributes cannot be read is still taken; only an existing folder is refused.
      if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        SetWindowTextA(edit, paths[0].c_str());
      }
    }
    return 0;
  }
  // The subclass removes itself as the edit is destroyed, so no callback stays registered on a
  // dead window.
  if (message == WM_NCDESTROY) RemoveWindowSubclass(edit, PathFieldProc, kDropSubclass);
  return DefSubclassProc(edit, message, wparam, lparam);
}

void Browse(HWND dialog) {
  char file[MAX_PATH]{};
  // The current field text seeds the file name. Because file starts zeroed, copying at most
  // MAX_PATH - 1 bytes leaves it terminated.
  const std::string current = ItemText(dialog, IDC_EDITOR_PATH, MAX_PATH - 1);
  current.copy(file, MAX_PATH - 1);
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = dialog;
  ofn.lpstrFilter = texts::kEditorFilter;
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  ofn.Flags = OFN_EXPLORER | OFN_LONGNAMES | OFN_HIDEREADONLY;
  if (GetOpenFileNameA(&ofn)) SetDlgItemTextA(dialog, IDC_EDITOR_PATH, file);
}

INT_PTR CALLBACK EditorProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  TEditorSettings* editor = StateOf<TEditorSettings>(dialog, message, lparam);
  switch (message) {
    case WM_INITDIALOG: {
      CenterOnScreen(dialog);
      // 259 is MAX_PATH - 1, the same limit that ItemText uses for both fields on OK.
      SendDlgItemMessageA(dialog, IDC_EDITOR_PATH, EM_LIMITTEXT, 259, 0);
      SendDlgItemMessageA(dialog, IDC_EDITOR_OPTIONS, EM_LIMITTEXT, 259, 0);
      SetDlgItemTextA(dialog, IDC_EDITOR_PATH, editor->path.c_str());
      SetDlgItemTextA(dialog, IDC_EDITOR_OPTIONS, editor->options.c_str());
      SetDlgItemTextA(dialog, IDC_EDITOR_HELP, texts::kEditorHelp);
      HWND path = GetDlgItem(dialog, IDC_EDITOR_PATH);
      DragAcceptFiles(path, TRUE);
      // DragAcceptFiles makes the edit itself receive WM_DROPFILES, which is why drops are handled
      // in its subclass procedure.
      SetWindowSubclass(path, PathFieldProc, kDropSubclass, 0);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_EDITOR_BROWSE: Browse(dialog); break;
        case IDOK:
          editor->path = ItemText(dialog, IDC_EDITOR_PATH, 259);
          editor->options = ItemText(dialog, IDC_EDITOR_OPTIONS, 259);
          EndDialog(dialog, IDOK);
          break;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
      }
      return TRUE;
  }
  return FALSE;
}

// --- find dialog ---

struct FindState {
  TFindFilter filter;
  std::string text;
  TScriptItem* result = nullptr;
};

void FillList(HWND dialog, const TFindFilter& filter) {
  HWND list = GetDlgItem(dialog, IDC_FIND_LIST);
  // Redraw stays off while the list is rebuilt, and the list is invalidated once at the end.
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const TFindEntry& entry : filter.Entries()) {
    const LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.text.c_str()));
    // Each row carries its declaration pointer as item data; a failed add, shown by a negative
    // index, gets none.
    if (at >= 0) SendMessageA(list, LB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(entry.item));
  }
  // The first row is selected, so OK without a click picks it.
  SendMessageA(list, LB_SETCURSEL, 0, 0);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

INT_PTR CALLBACK FindProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  FindState* state = StateOf<FindState>(dialog, message, lparam);
  switch (message) {
    case WM_INITDIALOG:
      CenterOnScreen(dialog);
      SendDlgItemMessageA(dialog, IDC_FIND_EDIT, EM_LIMITTEXT, 255, 0);
      FillList(dialog, state->filter);
      SetDlgItemTextA(dialog, IDC_FIND_EDIT, state->text.c_str());
      return TRUE;
    case WM_TIMER:
      if (wparam == kFindTimer) {
        // The timer fires once: it is killed here, and each EN_CHANGE restarts it, so the list
        // refreshes kFindDelayMs after the last keystroke.
        KillTimer(dialog, kFindTimer);
        // The list is rebuilt only when Update reports a change.
        if (state->filter.Update(ItemText(dialog, IDC_FIND_EDIT, 255))) FillList(dialog, state->filter);
      }
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDC_FIND_EDIT:
          if (HIWORD(wparam) == EN_CHANGE) SetTimer(dialog, kFindTimer, kFindDelayMs, nullptr);
          break;
        case IDOK: {
          state->text = ItemText(dialog, IDC_FIND_EDIT, 255);
          HWND list = GetDlgItem(dialog, IDC_FIND_LIST);
          const LRESULT at = SendMessageA(list, LB_GETCURSEL, 0, 0);
          // With no selection, the result stays null.
          if (at >= 0) {
            state->result = reinterpret_cast<TScriptItem*>(SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
          }
          // The pending filter timer is stopped before the dialog ends, on OK and on Cancel alike.
          KillTimer(dialog, kFindTimer);
          EndDialog(dialog, IDOK);
          break;
        }
        case IDCANCEL:
          KillTimer(dialog, kFindTimer);
          EndDialog(dialog, IDCANCEL);
          break;
      }
      return TRUE;
  }
  return FALSE;
}

HINSTANCE Instance() { return GetModuleHandleA(nullptr); }

}  // namespace

void RegisterDialogClasses(HINSTANCE instance) {
  // Each name is a window class that a dialog template names, so each class must exist before its
  // dialog is created.
  for (const char* name : {"SelectEditerDlg", "FolderNameDlg", "FindDlg"}) winkit::Dialog::RegisterDialogClass(instance, name);
}

std::optional<std::string> AskNameDialog(HWND owner, const std::string& caption, const std::string& label,
                                         const std::string& initial) {
  // The state lives on this stack frame for the whole modal call, which keeps the pointer passed
  // as LPARAM valid.
  NameState state{caption, label, initial, ""};
  if (DialogBoxParamA(Instance(), MAKEINTRESOURCEA(IDD_NAME), owner, NameProc, reinterpret_cast<LPARAM>(&state)) !=
      IDOK)
    return std::nullopt;
  return state.result;
}

bool EditorSettingsDialog(HWND owner, TEditorSettings& editor) {
  return DialogBoxParamA(Instance(), MAKEINTRESOURCEA(IDD_EDITOR), owner, EditorProc,
                         reinterpret_cast<LPARAM>(&editor)) == IDOK;
}

TScriptItem* FindDialog(HWND owner, const std::vector<TScriptItem*>& items, std::string& text) {
  std::vector<TFindCandidate> candidates;
  // Each candidate pairs a declaration's name and text with the item itself; the item comes back
  // as list item data.
  for (TScriptItem* item : items) candidates.push_back(TFindCandidate{item->Name(), item->Text(), item});
  FindState state{TFindFilter(std::move(candidates)), text, nullptr};
  if (DialogBoxParamA(Instance(), MAKEINTRESOURCEA(IDD_FIND), owner, FindProc, reinterpret_cast<LPARAM>(&state)) !=
      IDOK)
    return nullptr;
  // The text is written back only on OK, so Cancel keeps the caller's saved search text.
  text = state.text;
  return state.result;
}

}  // namespace sprigwell
