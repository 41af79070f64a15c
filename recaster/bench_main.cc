// recaster-bench: what the batch benchmark runs.
//   recaster-bench make FOLDER N   writes N small HPG files into FOLDER
//   recaster-bench batch FOLDER    a batch over FOLDER, as the convert button runs it
//   recaster-bench floor FOLDER    the converter started once per image, nothing else
#include <cstdlib>
#include <string>

#include "batch.h"
#include "collect.h"
#include "console.h"
#include "convert.h"
#include "files.h"
#include "picture.h"
#include "prompt.h"
#include "recaster_texts.h"

namespace {

class QuietView : public recaster::BatchView {
 public:
  void SetBusy(bool) override {}
  void ShowProgress(size_t, size_t) override {}
  bool Ending() const override { return false; }
};

class CountingPrompt : public kit::Prompt {
 public:
  kit::Answer Show(const kit::Box& box) override {
    last = box.text;
    return kit::Answer::kOk;
  }
  std::string last;
};

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[1] : "";
  std::string folder = argc > 2 ? argv[2] : "";
  if (mode == "make" && argc == 4) {
    const standin::Picture picture = standin::Pattern(32, 24, 1);
    for (int i = 0, n = std::atoi(argv[3]); i < n; ++i)
      if (!standin::WriteFile(imagekit::JoinPath(folder, "p" + std::to_string(i) + ".hpg"),
                              standin::EncodeHpg(picture, i, 2 * i)))
        return 1;
    return 0;
  }
  imagekit::SystemRunner runner;
  if (mode == "batch") {
    CountingPrompt prompt;
    QuietView view;
    recaster::RunBatch(&folder, 0, runner, prompt, view);
    return prompt.last == recaster::text::kBatchDone ? 0 : 1;
  }
  if (mode == "floor") {
    recaster::ImageLists lists;
    if (recaster::CollectImages(&folder, 0, &lists) != 0) return 1;
    for (const std::string& file : lists.files)
      runner.RunAndWait(recaster::BatchConverterCommand(file, folder, 0, 0));
    return 0;
  }
  kit::Err("usage: recaster-bench make FOLDER N | batch FOLDER | floor FOLDER\n");
  return 1;
}
