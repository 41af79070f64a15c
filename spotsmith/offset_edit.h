// Offset editing of the current layer: the keystroke rules of the offset and
// shift boxes, the arrow-key steps and the mouse drag of a layer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace spotsmith {

inline constexpr char kBackspace = '\b';
inline constexpr int kLargestOffset = 32767;

// The text an offset box holds after a typed character replaces its selection
// [sel_begin, sel_end) (backspace with an empty selection removes the character
// before it), or nothing when the key is refused: anything but the digits and
// backspace, and a digit that would make the number exceed 32767.
std::optional<std::string> OffsetBoxKey(std::string_view text, size_t sel_begin, size_t sel_end, char key);

// The same for the shift boxes, which also take a minus sign: it empties the box
// and then stands as its only character. Refused digits are only those that are
// not digits; the amount saturates when it is read.
std::optional<std::string> ShiftBoxKey(std::string_view text, size_t sel_begin, size_t sel_end, char key);

enum class Arrow { kLeft, kUp, kRight, kDown };

// The step of an arrow key in an offset box: Up +1, Down -1 (10 with Shift);
// 0 for Left and Right, which move the caret.
int BoxStep(Arrow arrow, bool shift);

struct Step {
  int dx = 0;
  int dy = 0;
};
// The move of an arrow key with the focus on the picture: Left and Right change
// x, Up and Down change y, by 1 (10 with Shift); Left and Up decrease.
Step PictureStep(Arrow arrow, bool shift);

// An offset moved by a step, kept within 16 bits (it may go below 0; the apply
// refuses such offsets).
int16_t Moved(int16_t value, int step);

// Dragging the current layer with the left button: the first move records the
// distance between pointer and offset, later moves put the offset at pointer -
// distance.
class LayerDrag {
 public:
  bool active() const { return active_; }
  // A move with the left button down; returns the new offset.
  void Move(int px, int py, int16_t* x, int16_t* y);
  void End() { active_ = false; }

 private:
  bool active_ = false;
  int dx_ = 0, dy_ = 0;
};

}  // namespace spotsmith
