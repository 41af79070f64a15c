// The browser's dialogs: the name dialog, the editor settings and find.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "editor.h"

namespace sprigwell {

class TScriptItem;

// The window classes the dialog templates name; once per program.
void RegisterDialogClasses(HINSTANCE instance);

// The name dialog with a caption and label set here; the typed name on OK (at
// most 255 bytes), nothing on Cancel.
std::optional<std::string> AskNameDialog(HWND owner, const std::string& caption, const std::string& label,
                                         const std::string& initial);

// The editor settings dialog; on OK both fields become the settings.
bool EditorSettingsDialog(HWND owner, TEditorSettings& editor);

// The find dialog over the declarations; `text` is the saved search text and
// gets the typed one on OK. The chosen declaration, or null.
TScriptItem* FindDialog(HWND owner, const std::vector<TScriptItem*>& items, std::string& text);

// Timer of the find dialog's edit.
inline constexpr UINT kFindDelayMs = 300;

}  // namespace sprigwell
