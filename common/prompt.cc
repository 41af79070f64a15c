/*
 * Every box is recorded. OK boxes answer kOk without touching the queue; others take the queue's
 * front, or kNo or kCancel when it is empty.
 */
#include "prompt.h"

namespace kit {

Answer RecordingPrompt::Show(const Box& box) {
  shown.push_back(box);
  if (box.buttons == Buttons::kOk) return Answer::kOk;
  if (!answers.empty()) {
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  return box.buttons == Buttons::kYesNo ? Answer::kNo : Answer::kCancel;
}

std::vector<std::string> RecordingPrompt::Texts() const {
  std::vector<std::string> out;
  for (const Box& b : shown) out.push_back(b.text);
  return out;
}

}  // namespace kit
