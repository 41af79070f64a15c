// The editor's session: the layer table, the decoded pictures, the settings
// and the region state, and the windows that show them. The windows call in
// here; this turns their requests into table operations and refreshes them.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "composer.h"
#include "layers.h"
#include "offset_edit.h"
#include "outside_win32.h"
#include "process.h"
#include "prompt.h"
#include "region_editor.h"
#include "settings.h"

namespace spotsmith {

class ViewWindow;
class LayerWindow;
class RegionTextWindow;
class BusyWindow;
class OpenDialog;
class ShiftDialog;
class PasswordBox;
class SystemPictureLoader;

enum class Order { kToFront, kForward, kToBack, kBackward };

class Session {
 public:
  struct Options {
    std::string program_folder;  // long form, no trailing "\"
    kit::Prompt* prompt = nullptr;          // null: message boxes
    imagekit::ProcessRunner* runner = nullptr;   // null: the system's
    std::function<void()> on_end;                // after the exit was confirmed
    std::string plugin = "lumet.spi";
  };
  explicit Session(Options options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // From the table's clearing on: settings, windows, version label, the files of
  // the command line, both windows shown.
  void Open(std::string_view command_line);

  LayerTable& table() { return table_; }
  const PictureShelf& shelf() const { return shelf_; }
  RegionEditor& region() { return region_; }
  Settings& settings() { return settings_; }
  kit::Prompt& prompt() { return *prompt_; }
  int current() const { return current_; }
  bool updating() const { return updating_; }
  const std::string& program_folder() const { return options_.program_folder; }
  ViewWindow& view() { return *view_; }
  LayerWindow& layers() { return *layers_; }
  RegionTextWindow& text_window() { return *text_; }
  HWND busy_window() const;
  OpenDialog& open_dialog() { return *open_; }
  ShiftDialog& shift_dialog() { return *shift_; }
  PasswordBox& password_box() { return *password_; }

  // Every file through AddLayer; then the list, the last line selected, both
  // windows shown.
  void AddFiles(const std::vector<std::string>& files);
  // One file from the open dialog: true when it was added.
  bool AddOne(const std::string& path);
  // Drops are taken only while both windows are enabled.
  bool TakesDrops() const;
  // Files dropped on the main or the layer window.
  void DroppedFiles(const std::vector<std::string>& files);

  void SelectLayer(int i);
  // A box's text changed (ignored while the program fills the boxes).
  void OffsetTextChanged(bool is_x, const std::string& text);
  // Keys on the picture and the mouse drag move the current layer.
  void MoveCurrent(int dx, int dy);
  void DragCurrent(int px, int py);
  void EndDrag() { drag_.End(); }
  void SetShown(bool shown);
  void SetTransparent(bool transparent);
  void Reorder(Order order);
  void RemoveCurrent();
  void ClearAll();
  void ShiftSelected(const std::vector<int>& selected, int dx, int dy);

  // The picture from the visible layers, and the region over it.
  void Recompose();
  const Pixels& composed() const { return composed_; }
  void ResizeCanvas(int width, int height);

  // The region state's reactions: text window, messages, redraw.
  void React(const RegionReaction& reaction);
  void SetMode(int index);
  void SetKind(int index);

  // The apply button: busy window, windows disabled, the apply, the result.
  int ApplyFromButton();
  // The exit sequence (menu, button, close box). True when the program ends.
  bool RequestExit();
  void SaveSettingsNow();

  void ShowLayerWindow();
  void OpenFileDialog();
  void OpenShiftDialog();
  void AskPassword();
  void OpenMakerPage();

 private:
  int RunApply(bool busy_window);
  void RefreshList();
  void FillBoxes();
  void EnableWindows(bool enable);

  Options options_;
  std::unique_ptr<kit::Prompt> own_prompt_;
  std::unique_ptr<imagekit::ProcessRunner> own_runner_;
  kit::Prompt* prompt_;
  imagekit::ProcessRunner* runner_;
  imagekit::cSPI spi_;
  LayerTable table_;
  PictureShelf shelf_;
  std::unique_ptr<SystemPictureLoader> loader_;
  Settings settings_;
  RegionEditor region_;
  LayerDrag drag_;
  Pixels composed_;
  Pixels below_;  // the layers below the dragged one
  int current_ = -1;
  bool updating_ = false;
  bool ended_ = false;
  bool exiting_ = false;
  std::unique_ptr<ViewWindow> view_;
  std::unique_ptr<LayerWindow> layers_;
  std::unique_ptr<RegionTextWindow> text_;
  std::unique_ptr<BusyWindow> busy_;
  std::unique_ptr<OpenDialog> open_;
  std::unique_ptr<ShiftDialog> shift_;
  std::unique_ptr<PasswordBox> password_;
};

// The program folder: the executable's folder in its long form.
std::string ProgramFolder();
// The screen's size in twips, bounding the positions of the settings.
ScreenTwips ScreenSizeTwips();

}  // namespace spotsmith
