/*
 * Turns the requests of the editor's windows into operations on one layer table, its picture
 * shelf, the settings and the region state, then refreshes the layer list, the offset boxes and
 * the composed picture. Most edits follow the same order: change the table, call RefreshList so
 * the list and current_ agree, call FillBoxes for the offsets, then Recompose. current_ is -1 when
 * no layer is selected, and every edit of a layer returns early in that case. Open must run before
 * the other calls, because it creates the main window that the other windows are created under.
 * Dragging keeps a cached picture of the lower layers in below_ so each move redraws only the
 * layers from the dragged one up.
 */
#include "session_win32.h"

#include "apply.h"
#include "files.h"
#include "layer_window_win32.h"
#include "numtext.h"
#include "open_dialog_win32.h"
#include "outside.h"
#include "paths.h"
#include "picture_loader_win32.h"
#include "shift_dialog_win32.h"
#include "message_box_win32.h"
#include "small_windows_win32.h"
#include "startup.h"
#include "texts.h"
#include "view_window_win32.h"
#include "path_text.h"

namespace spotsmith {

namespace {

// Fill value for fresh canvases and the background passed to full composition.
constexpr uint32_t kBackground = 0xFFFFFF;

// Set(true) shows the wait cursor and keeps the one it replaced; Set(false) restores that cursor,
// or the arrow when none was kept.
class WaitPointer : public BusyPointer {
 public:
  void Set(bool busy) override {
    if (busy) {
      old_ = SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)));
    } else {
      SetCursor(old_ ? old_ : LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    }
  }

 private:
  HCURSOR old_ = nullptr;
};

}  // namespace

// Trailing separators are trimmed only while the path is longer than three characters, so a drive
// root such as "C:\" keeps its separator. The short form is kept when LongPathOf returns empty.
std::string ProgramFolder() {
  std::string folder = imagekit::ProgramFolder();
  std::string long_form = imagekit::LongPathOf(folder);
  if (!long_form.empty()) folder = long_form;
  while (folder.size() > 3 && kit::EndsWithSeparator(folder)) folder.pop_back();
  return folder;
}

// Converts the primary screen's size in pixels to twips; LoadSettings uses it to bound the stored
// window positions.
ScreenTwips ScreenSizeTwips() {
  return {PixelsToTwips(GetSystemMetrics(SM_CXSCREEN)), PixelsToTwips(GetSystemMetrics(SM_CYSCREEN))};
}

// spi_ is built from options_.plugin, which works because options_ is declared before spi_. The
// prompt and runner are borrowed when given and owned otherwise; prompt_ and runner_ point at
// whichever is used.
Session::Session(Options options) : options_(std::move(options)), spi_(options_.plugin) {
  if (options_.prompt) {
    prompt_ = options_.prompt;
  } else {
    own_prompt_ = std::make_unique<winkit::MessageBoxPrompt>(nullptr, text::kTitle);
    prompt_ = own_prompt_.get();
  }
  if (options_.runner) {
    runner_ = options_.runner;
  } else {
    own_runner_ = std::make_unique<imagekit::SystemRunner>();
    runner_ = own_runner_.get();
  }
  // The loader is built on spi_ and shelf_, so both must be declared before loader_, as they are.
  loader_ = std::make_unique<SystemPictureLoader>(spi_, shelf_);
  view_ = std::make_unique<ViewWindow>(*this);
  layers_ = std::make_unique<LayerWindow>(*this);
  text_ = std::make_unique<RegionTextWindow>();
  busy_ = std::make_unique<BusyWindow>();
  open_ = std::make_unique<OpenDialog>(*this);
  shift_ = std::make_unique<ShiftDialog>(*this);
  password_ = std::make_unique<PasswordBox>();
}

Session::~Session() = default;

HWND Session::busy_window() const { return busy_->hwnd(); }

// Resets the table, the shelf and the selection before loading, so a second Open starts empty.
void Session::Open(std::string_view command_line) {
  table_.Clear();
  shelf_.DropAll();
  current_ = -1;
  settings_ = LoadSettings(imagekit::JoinPath(options_.program_folder, kSettingsFileName),
                           options_.program_folder, ScreenSizeTwips());
  // The main window is created first because the layer, text and busy windows are created under it
  // and an owned message box prompt takes it as owner.
  HWND view = view_->Create();
  if (auto* box = dynamic_cast<winkit::MessageBoxPrompt*>(prompt_)) box->set_owner(view);
  MoveToTwips(view, settings_.frm_view_x, settings_.frm_view_y);
  layers_->Create(view);
  MoveToTwips(layers_->hwnd(), settings_.frm_tp_x, settings_.frm_tp_y);
  text_->Create(view);
  MoveToTwips(text_->hwnd(), settings_.frm_text_x, settings_.frm_text_y);
  busy_->Create(view);
  // Composes the empty table before the files are added, so the canvas is drawn once before any
  // file loads.
  Recompose();
  for (const std::string& file : CommandLineFiles(command_line, *prompt_)) table_.AddLayer(file, *prompt_, loader_.get());
  RefreshList();
  Recompose();
  ShowWindow(view, SW_SHOW);
  ShowWindow(layers_->hwnd(), SW_SHOWNOACTIVATE);
  UpdateWindow(view);
}

// Both the list and the session select the last row. With an empty table nothing is selected, so
// Recompose is called here instead of through SelectLayer.
void Session::AddFiles(const std::vector<std::string>& files) {
  for (const std::string& f : files) table_.AddLayer(f, *prompt_, loader_.get());
  RefreshList();
  if (!table_.empty()) {
    layers_->Select(table_.count() - 1);
    SelectLayer(table_.count() - 1);
  } else {
    Recompose();
  }
  ShowWindow(view_->hwnd(), SW_SHOW);
  ShowWindow(layers_->hwnd(), SW_SHOWNOACTIVATE);
}

// Success is judged only by the table growing, since AddLayer reports nothing back here.
bool Session::AddOne(const std::string& path) {
  const int before = table_.count();
  table_.AddLayer(path, *prompt_, loader_.get());
  if (table_.count() == before) return false;
  RefreshList();
  Recompose();
  return true;
}

bool Session::TakesDrops() const {
  return IsWindowEnabled(view_->hwnd()) && IsWindowEnabled(layers_->hwnd());
}

void Session::DroppedFiles(const std::vector<std::string>& files) {
  if (TakesDrops()) AddFiles(files);
}

// Rebuilds every list line and drops a selection that now lies past the end, as after a removal.
void Session::RefreshList() {
  std::vector<std::string> lines;
  for (int i = 0; i < table_.count(); ++i) lines.push_back(table_.ListLine(i));
  layers_->SetLines(lines);
  if (current_ >= table_.count()) current_ = -1;
  if (current_ >= 0) layers_->Select(current_);
}

// updating_ is set while the boxes are filled so that OffsetTextChanged ignores the change events
// this causes.
void Session::FillBoxes() {
  updating_ = true;
  if (current_ >= 0) {
    const LayerEntry& e = table_.at(current_);
    view_->ShowOffsets(Trimmed(int{e.x}), Trimmed(int{e.y}));
  } else {
    view_->ShowOffsets("", "");
  }
  updating_ = false;
}

// hidden and opaque are stored inverted: a value of 0 means shown or transparent, which is what
// the two flags display.
void Session::SelectLayer(int i) {
  if (i < 0 || i >= table_.count()) return;
  current_ = i;
  FillBoxes();
  const LayerEntry& e = table_.at(i);
  layers_->ShowFlags(e.hidden == 0, e.opaque == 0);
  Recompose();
}

void Session::OffsetTextChanged(bool is_x, const std::string& t) {
  if (updating_ || current_ < 0) return;
  LayerEntry& e = table_.at(current_);
  (is_x ? e.x : e.y) = OffsetFromText(t);
  Recompose();
}

void Session::MoveCurrent(int dx, int dy) {
  if (current_ < 0) return;
  LayerEntry& e = table_.at(current_);
  e.x = Moved(e.x, dx);
  e.y = Moved(e.y, dy);
  FillBoxes();
  Recompose();
}

// When no drag is active, below_ is composed once from a copy of the table cut down to the layers
// under current_. Each move then copies below_ into composed_ and composes only from current_
// upward, so the lower layers are not drawn again. below_ takes composed_'s size, so the copy
// assumes the canvas does not change size during a drag.
void Session::DragCurrent(int px, int py) {
  if (current_ < 0) return;
  LayerEntry& e = table_.at(current_);
  if (!drag_.active()) {
    // The layers below the dragged one stay as they are during the drag.
    below_ = Pixels(composed_.width, composed_.height, kBackground);
    LayerTable lower = table_;
    while (lower.count() > current_) lower.Remove(lower.count() - 1);
    ComposeLayersFrom(lower, shelf_, 0, &below_);
  }
  drag_.Move(px, py, &e.x, &e.y);
  FillBoxes();
  composed_.data = below_.data;
  ComposeLayersFrom(table_, shelf_, current_, &composed_);
  view_->picture().Redraw();
}

void Session::SetShown(bool shown) {
  if (current_ < 0) return;
  table_.at(current_).hidden = shown ? 0 : 1;
  RefreshList();
  Recompose();
}

void Session::SetTransparent(bool transparent) {
  if (current_ < 0) return;
  table_.at(current_).opaque = transparent ? 0 : 1;
  RefreshList();
  Recompose();
}

// Each move returns the layer's new index, which becomes current_ so the selection follows the
// moved layer.
void Session::Reorder(Order order) {
  if (current_ < 0) return;
  switch (order) {
    case Order::kToFront: current_ = table_.MoveToFront(current_); break;
    case Order::kForward: current_ = table_.MoveForward(current_); break;
    case Order::kToBack: current_ = table_.MoveToBack(current_); break;
    case Order::kBackward: current_ = table_.MoveBackward(current_); break;
  }
  RefreshList();
  Recompose();
}

void Session::RemoveCurrent() {
  if (current_ < 0) return;
  // The shelf slot is read from the entry before the entry is removed.
  shelf_.Drop(table_.at(current_).slot);
  table_.Remove(current_);
  current_ = -1;
  RefreshList();
  FillBoxes();
  layers_->ClearFlags();
  Recompose();
}

void Session::ClearAll() {
  table_.Clear();
  shelf_.DropAll();
  current_ = -1;
  RefreshList();
  FillBoxes();
  layers_->ClearFlags();
  Recompose();
}

// A nonzero result from ShiftLayers leaves the list, boxes and picture untouched.
void Session::ShiftSelected(const std::vector<int>& selected, int dx, int dy) {
  if (table_.ShiftLayers(selected, dx, dy, *prompt_) != 0) return;
  RefreshList();
  FillBoxes();
  Recompose();
}

// Only replaces the canvas; the caller must Recompose to fill it.
void Session::ResizeCanvas(int width, int height) { composed_ = Pixels(width, height, kBackground); }

void Session::Recompose() {
  ComposeLayers(table_, shelf_, kBackground, &composed_);
  if (view_->picture().hwnd()) view_->picture().Redraw();
}

// The clear is applied before any new text, so a reaction that sets both ends with the new text
// shown.
void Session::React(const RegionReaction& r) {
  if (r.clear_text) text_->SetRegionText("");
  if (r.text) {
    text_->SetRegionText(*r.text);
    ShowWindow(text_->hwnd(), SW_SHOWNOACTIVATE);
  }
  if (r.redraw) view_->picture().Redraw();
  if (r.show_ready) {
    kit::Box box;
    box.text = text::kPolygonReady + std::string("\r") + text::kPolygonReady2;
    box.title = text::kPolygonReadyTitle;
    prompt_->Show(box);
  }
  if (r.refused_vertex) prompt_->Tell(text::kTooManyVertices);
}

// A nonzero result from the region state means the mode was refused. Mode 0 also hides the text
// window, and the picture is redrawn in either case.
void Session::SetMode(int index) {
  if (region_.SetMode(index) != 0) {
    prompt_->Tell(text::kBadMode);
  } else {
    view_->ShowMode(index);
    if (index == 0) ShowWindow(text_->hwnd(), SW_HIDE);
  }
  view_->picture().Redraw();
}

// Only indexes 0 to 2 are cast to RegionKind; others are ignored.
void Session::SetKind(int index) {
  if (index < 0 || index > 2) return;
  React(region_.SetKind(static_cast<RegionKind>(index)));
  view_->ShowKind(index);
}

void Session::EnableWindows(bool enable) {
  EnableWindow(view_->control(kApplyButton), enable);
  EnableWindow(view_->control(kExitButton), enable);
  EnableWindow(view_->hwnd(), enable);
  EnableWindow(layers_->hwnd(), enable);
}

// Centers the busy window over the main window: a main window spanning 100..500 and a busy window
// 200 wide give (600 - 200) / 2 = 200. The windows stay disabled until the apply returns. The exit
// path passes false and gets neither the busy window nor the disabling.
int Session::RunApply(bool busy_window) {
  if (busy_window) {
    RECT r{}, b{};
    GetWindowRect(view_->hwnd(), &r);
    GetWindowRect(busy_->hwnd(), &b);
    SetWindowPos(busy_->hwnd(), HWND_TOPMOST, (r.left + r.right - (b.right - b.left)) / 2,
                 (r.top + r.bottom - (b.bottom - b.top)) / 2, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(busy_->hwnd());
    EnableWindows(false);
  }
  WaitPointer pointer;
  ApplyResult result = ApplyOffsets(table_, view_->make_gao(), *prompt_, *runner_, &pointer);
  if (busy_window) {
    EnableWindows(true);
    ShowWindow(busy_->hwnd(), SW_HIDE);
  }
  if (!result.text.empty()) ShowResult({view_->hwnd(), layers_->hwnd()}, result.text);
  return result.status;
}

int Session::ApplyFromButton() { return RunApply(true); }

// Windows that were never created keep the positions loaded from the settings.
void Session::SaveSettingsNow() {
  auto take = [](const Window& w, int* x, int* y) {
    if (!w.hwnd()) return;
    POINT p = TopLeftTwips(w.hwnd());
    *x = p.x;
    *y = p.y;
  };
  take(*text_, &settings_.frm_text_x, &settings_.frm_text_y);
  take(*open_, &settings_.open_form_x, &settings_.open_form_y);
  take(*layers_, &settings_.frm_tp_x, &settings_.frm_tp_y);
  take(*view_, &settings_.frm_view_x, &settings_.frm_view_y);
  if (!SaveSettings(imagekit::JoinPath(options_.program_folder, kSettingsFileName), settings_))
    prompt_->Tell(text::kSettingsWriteFailed);
}

// ended_ makes later calls report the end again. exiting_ refuses a second request, such as
// another close, while ConfirmExit's questions are open. ConfirmExit gets callbacks to save the
// settings and to apply without the busy window.
bool Session::RequestExit() {
  if (ended_) return true;
  if (exiting_) return false;  // the questions are already up
  exiting_ = true;
  const bool end = ConfirmExit(table_, *prompt_, [this] { SaveSettingsNow(); }, [this] { return RunApply(false); });
  exiting_ = false;
  if (!end) return false;
  ended_ = true;
  for (Window* w : std::initializer_list<Window*>{text_.get(), layers_.get(), open_.get(), shift_.get(),
                                                  password_.get(), busy_.get()}) {
    if (w->hwnd()) ShowWindow(w->hwnd(), SW_HIDE);
  }
  ShowWindow(view_->hwnd(), SW_HIDE);
  if (options_.on_end) options_.on_end();
  return true;
}

void Session::ShowLayerWindow() { ShowWindow(layers_->hwnd(), SW_SHOW); }

// The dialog is created and placed from the settings on first use only. It starts in its last
// folder, or in the program folder when it has none.
void Session::OpenFileDialog() {
  if (!open_->hwnd()) {
    open_->Create(view_->hwnd());
    MoveToTwips(open_->hwnd(), settings_.open_form_x, settings_.open_form_y);
  }
  open_->Open({view_->hwnd(), layers_->hwnd()}, open_->folder().empty() ? options_.program_folder : open_->folder());
}

void Session::OpenShiftDialog() {
  if (!shift_->hwnd()) shift_->Create(view_->hwnd());
  std::vector<std::string> paths;
  for (int i = 0; i < table_.count(); ++i) paths.push_back(table_.at(i).path);
  shift_->Open({view_->hwnd(), layers_->hwnd()}, paths);
}

// An answer that is blank after trimming keeps the current password.
void Session::AskPassword() {
  password_->Open({view_->hwnd(), layers_->hwnd()}, settings_.password, [this](const std::string& answer) {
    std::string t = imagekit::Trim(answer);
    if (!t.empty()) settings_.password = t;
  });
}

void Session::OpenMakerPage() {
  imagekit::OpenMakerPage(view_->hwnd(), options_.program_folder, imagekit::kMakerAddress, *prompt_);
}

}  // namespace spotsmith
