// The flows behind the window: a batch over a folder tree, a drop, the exit
// question. The window stands behind BatchView; the converter behind a process
// runner and the message boxes behind a prompt.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "process.h"
#include "prompt.h"

namespace recaster {

class BatchView {
 public:
  virtual ~BatchView() = default;
  // Disables the convert button, the exit button and the folder box and shows
  // the busy label (true), or undoes that (false).
  virtual void SetBusy(bool busy) = 0;
  // done of total conversions have ended.
  virtual void ShowProgress(size_t done, size_t total) = 0;
  // The program is ending: stop before the next file, show nothing more.
  virtual bool Ending() const = 0;
};

// "変換中です" + " (done / total)".
std::string ProgressText(size_t done, size_t total);

// A batch: collects the images of `kind` below *folder (which gets the folder's
// rewritten text), converts each in list order and tells how it went. Every call
// keeps its own lists, so a batch started inside another flow's wait is safe.
void RunBatch(std::string* folder, int kind, imagekit::ProcessRunner& runner, kit::Prompt& prompt,
              BatchView& view);

// Converts the dropped files in drop order, whatever the kind selector says, and
// tells which were converted, or that none could be. Stops early, silently, once the
// view says the program is ending.
void ConvertDropped(const std::vector<std::string>& files, imagekit::ProcessRunner& runner,
                    kit::Prompt& prompt, const BatchView& view);

// Asks whether to end the program; true on Yes.
bool ConfirmExit(kit::Prompt& prompt);

}  // namespace recaster
