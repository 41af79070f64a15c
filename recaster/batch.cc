/*
 * Implements the batch, drop and exit flows against the view, runner and prompt interfaces; each
 * flow keeps its lists in locals, so a flow started inside another's converter wait leaves the
 * first flow's lists alone.
 */
#include "batch.h"

#include "collect.h"
#include "convert.h"
#include "recaster_texts.h"

namespace recaster {

std::string ProgressText(size_t done, size_t total) {
  return std::string(text::kBusy) + " (" + std::to_string(done) + " / " + std::to_string(total) + ")";
}

void RunBatch(std::string* folder, int kind, imagekit::ProcessRunner& runner, kit::Prompt& prompt,
              BatchView& view) {
  view.SetBusy(true);
  ImageLists lists;
  // A nonzero result from CollectImages is told as a missing folder.
  if (CollectImages(folder, kind, &lists) != 0) {
    prompt.Tell(text::kNoFolder);
  } else if (lists.files.empty()) {
    prompt.Tell(text::kNothingToConvert);
  } else {
    const size_t total = lists.files.size();
    // Progress is shown for 0 first and then after each file: total + 1 calls.
    view.ShowProgress(0, total);
    ShortFolders shorts;
    for (size_t i = 0; i < total; ++i) {
      ConvertImage(lists.files[i], runner, prompt, &shorts);
      // Once the view is ending, returns at once: busy stays set and nothing is told.
      if (view.Ending()) return;
      view.ShowProgress(i + 1, total);
    }
    prompt.Tell(text::kBatchDone);
  }
  view.SetBusy(false);
}

void ConvertDropped(const std::vector<std::string>& files, imagekit::ProcessRunner& runner,
                    kit::Prompt& prompt, const BatchView& view) {
  std::string converted;
  for (const std::string& path : files) {
    // Only a status of 0 counts; each converted path goes in quotes followed by a CR.
    if (ConvertImage(path, runner, prompt) == 0) converted += text::kOpenQuote + path + text::kCloseQuote + "\r";
    if (view.Ending()) return;
  }
  if (converted.empty())
    prompt.Tell(text::kDropNothing);
  else
    prompt.Tell(std::string(text::kDropDone) + "\r" + converted);
}

bool ConfirmExit(kit::Prompt& prompt) {
  kit::Box box;
  box.text = text::kAskExit;
  box.title = text::kAskExitTitle;
  box.buttons = kit::Buttons::kYesNo;
  box.icon = kit::Icon::kQuestion;
  box.second_default = true;
  return prompt.Show(box) == kit::Answer::kYes;
}

}  // namespace recaster
