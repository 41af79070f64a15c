// The converter's one window (the form "Form1"): the title lettering, the
// description, the batch frame with the folder box, the kind selector and the
// convert button, the exit button and the busy label. Eight places take drops.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "batch.h"
#include "drop_target_win32.h"
#include "process.h"
#include "prompt.h"
#include "window_win32.h"

namespace recaster {

enum ControlId : int {
  kTitleShadowLabel = 101,  // the lower copy of the title lettering
  kTitleLabel = 102,        // the upper copy
  kDescriptionLabel = 103,  // three lines on what the program does
  kVersionLabel = 104,      // "Ver.0.51"
  kBatchFrame = 105,        // groups the batch controls
  kFolderEdit = 106,        // the folder to convert
  kKindCombo = 107,         // which kinds of image a batch takes
  kKindLabel = 108,         // read after the selected kind
  kConvertButton = 109,     // runs a batch
  kExitButton = 110,        // asks to end the program
  kBusyLabel = 111,         // shown while a batch runs, with its progress
};

// Names visible outside the program.
inline constexpr char kMainWindowClass[] = "RecasterForm1";
inline constexpr char kSingleInstanceMutex[] = "Recaster.Form1.running";

class MainWindow : public winkit::Window, public BatchView {
 public:
  // program_folder: where "recaster.ini" is written on exit; folder: the folder
  // setting as loaded. The runner starts the converter, the prompt shows boxes.
  MainWindow(std::string program_folder, std::string folder, imagekit::ProcessRunner& runner, kit::Prompt& prompt);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Creates and shows the window with the focus in the folder box. With
  // quit_on_close the end of the window ends the thread's message loop.
  HWND Create(HINSTANCE instance, int show, bool quit_on_close);

  // The folder setting: the box's last text, or the folder as a batch rewrote it.
  const std::string& folder() const { return folder_; }
  // Whether the program is ending (the exit question was answered Yes).
  bool ending() const { return ending_; }

  // The dropped files, whichever target they landed on.
  void AcceptDrop(const std::vector<std::string>& files);
  // Whether a drop at this client point lands on a drop target.
  bool IsDropTarget(POINT client) const;

  // BatchView
  void SetBusy(bool busy) override;
  void ShowProgress(size_t done, size_t total) override;
  bool Ending() const override { return ending_; }

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void OnCreate();
  void Paint();
  void ConvertClicked();
  // The exit question; on Yes the settings are written and the program ends.
  void AskToEnd();
  HWND Item(int id) const { return GetDlgItem(hwnd(), id); }

  std::string program_folder_;
  std::string folder_;
  imagekit::ProcessRunner& runner_;
  kit::Prompt& prompt_;
  bool quit_on_close_ = false;
  bool ending_ = false;
  int drops_running_ = 0;  // drops whose conversions are under way (they nest in the waits)
  UINT dpi_ = 96;
  HFONT font_ = nullptr;
  HFONT title_font_ = nullptr;
  std::unique_ptr<winkit::FileDrop> drop_;
};

}  // namespace recaster
