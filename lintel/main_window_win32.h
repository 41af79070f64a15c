// The checker's main window (the form "pre01"): a path box, the check and exit
// buttons, the result list, and seven places that take a dropped file.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "check_script.h"
#include "dpi_win32.h"
#include "drop_target_win32.h"
#include "window_win32.h"

namespace lintel {

// Controls of the main window.
enum ControlId : int {
  kPathEdit = 101,           // the script's path, typed or dropped
  kCheckButton = 102,        // checks the typed path
  kExitButton = 103,         // closes the window
  kResultFrame = 104,        // the frame round the result list
  kResultList = 105,         // one row per problem, or the no-error row
  kResultLabel = 106,        // the result list's caption
  kAboutLabel = 107,         // what the program is
  kDropHintLabel = 108,      // asks for a dropped file
  kVersionLabel = 109,       // "Ver.0.11"
  kTitleShadowLabel = 110,   // the grey copy of the title lettering
  kTitleLabel = 111,         // the navy title lettering, 60 twips to the right
  kLogoImage = 112,          // the small picture of a lintel
};

// Names visible outside the program: the window class and the caption.
inline constexpr char kMainWindowClass[] = "LintelPre01";
inline constexpr char kCaption[] = "Lintel";
inline constexpr char kVersion[] = "0.11";
// The named mutex that keeps a second copy from starting.
inline constexpr char kSingleInstanceMutex[] = "Lintel.pre01.running";

class MainWindow : public winkit::Window, public CheckView {
 public:
  MainWindow();
  ~MainWindow() override;

  // Creates and shows the window. With quit_on_close, closing it ends the
  // thread's message loop (the program); tests leave it off.
  HWND Create(HINSTANCE instance, int show, bool quit_on_close);

  // The dropped files; the same for every drop target.
  void AcceptDrop(const std::vector<std::string>& files);
  // Whether a drop at this client point lands on one of the drop targets.
  bool IsDropTarget(POINT client) const;

  // CheckView
  void ClearList() override;
  void AppendRow(const std::string& row) override;
  void ShowBox(const std::string& text) override;

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void OnCreate();
  void Paint();
  void DrawLogo(const DRAWITEMSTRUCT& item);
  void CheckClicked();
  void EnableButtons(bool enable);
  HWND Item(int id) const { return GetDlgItem(hwnd(), id); }
  int Px(int at96) const { return winkit::Scale(at96, dpi_); }

  bool quit_on_close_ = false;
  UINT dpi_ = 96;
  HFONT font_ = nullptr;
  HFONT title_font_ = nullptr;
  std::unique_ptr<winkit::FileDrop> drop_;
  int list_extent_ = 0;
  ScriptCheck check_{*this};
};

}  // namespace lintel
