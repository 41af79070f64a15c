// Message boxes behind a small interface, so engines can speak to the user and
// tests can read what was said and answer questions. The Windows boxes are
// winkit::MessageBoxPrompt (winkit/message_box_win32.h).
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

enum class Buttons { kOk, kOkCancel, kYesNo };
enum class Icon { kNone, kCritical, kQuestion, kExclamation, kInformation };
enum class Answer { kOk, kCancel, kYes, kNo };

struct Box {
  std::string text;
  std::string title;  // empty: the program's own title
  Buttons buttons = Buttons::kOk;
  Icon icon = Icon::kNone;
  bool second_default = false;  // the second button (Cancel, No) is the default
};

class Prompt {
 public:
  virtual ~Prompt() = default;
  virtual Answer Show(const Box& box) = 0;
  // A plain box with the program's title and an OK button.
  void Tell(std::string_view text) {
    Box box;
    box.text = std::string(text);
    Show(box);
  }
};

// Records every box; answers questions from a queue (the second button when the
// queue is empty).
class RecordingPrompt : public Prompt {
 public:
  Answer Show(const Box& box) override;
  std::vector<Box> shown;
  std::deque<Answer> answers;
  // The texts shown, in order.
  std::vector<std::string> Texts() const;
};

}  // namespace kit
