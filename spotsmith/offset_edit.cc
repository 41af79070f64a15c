/*
 * Holds the pure rules behind offset editing. The two box-key functions build the edited text with
 * Edited and accept or refuse it. The arrow functions turn a key into a step, which Moved applies
 * within 16 bits. LayerDrag keeps the pointer-to-offset distance from the first move of a drag
 * until End.
 */
#include "offset_edit.h"

#include <algorithm>
#include <limits>

namespace spotsmith {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text after the key replaces the selection.
std::string Edited(std::string_view text, size_t begin, size_t end, char key) {
  // Out-of-range selections are clamped, with end never before begin.
  begin = std::min(begin, text.size());
  end = std::clamp(end, begin, text.size());
  std::string out(text.substr(0, begin));
  if (key == kBackspace) {
    // With a selection, backspace only removes the selection; e.g. "123" with caret at 1 gives
    // "23".
    if (begin == end && !out.empty()) out.pop_back();
  } else {
    out += key;
  }
  out += text.substr(end);
  return out;
}

// The value of a digit string, stopping once it is beyond the largest offset.
bool WithinOffsets(std::string_view digits) {
  long v = 0;
  for (char c : digits) {
    // Only digits count; other characters are skipped.
    if (!IsDigit(c)) continue;
    v = v * 10 + (c - '0');
    // Stopping early keeps v from overflowing on long digit strings; e.g. "3276" plus '8' is
    // refused, plus '7' is accepted.
    if (v > kLargestOffset) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> OffsetBoxKey(std::string_view text, size_t sel_begin, size_t sel_end, char key) {
  if (key != kBackspace && !IsDigit(key)) return std::nullopt;
  std::string out = Edited(text, sel_begin, sel_end, key);
  // Backspace is never refused, since it cannot raise the value.
  if (key != kBackspace && !WithinOffsets(out)) return std::nullopt;
  return out;
}

std::optional<std::string> ShiftBoxKey(std::string_view text, size_t sel_begin, size_t sel_end, char key) {
  // The minus sign replaces the whole text, whatever the selection.
  if (key == '-') return std::string("-");
  if (key != kBackspace && !IsDigit(key)) return std::nullopt;
  return Edited(text, sel_begin, sel_end, key);
}

int BoxStep(Arrow arrow, bool shift) {
  const int step = shift ? 10 : 1;
  switch (arrow) {
    case Arrow::kUp: return step;
    case Arrow::kDown: return -step;
    default: return 0;
  }
}

Step PictureStep(Arrow arrow, bool shift) {
  const int step = shift ? 10 : 1;
  switch (arrow) {
    case Arrow::kLeft: return {-step, 0};
    case Arrow::kRight: return {step, 0};
    case Arrow::kUp: return {0, -step};
    case Arrow::kDown: return {0, step};
  }
  return {};
}

int16_t Moved(int16_t value, int step) {
  const int v = std::clamp(value + step, int{std::numeric_limits<int16_t>::min()},
                           int{std::numeric_limits<int16_t>::max()});
  return static_cast<int16_t>(v);
}

void LayerDrag::Move(int px, int py, int16_t* x, int16_t* y) {
  if (!active_) {
    active_ = true;
    // The first move only records the distance; e.g. offset 100 and pointer 130 give 30, and
    // pointer 150 later sets 120.
    dx_ = px - *x;
    dy_ = py - *y;
    return;
  }
  *x = Moved(0, px - dx_);
  *y = Moved(0, py - dy_);
}

}  // namespace spotsmith
