// The checker's rules: line scanners for comments, strings and the three bracket
// pairs, their nesting stacks, and the texts of the result rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "double_byte.h"

namespace lintel {

using LineNo = std::int64_t;

// Line status set by the scanners.
enum Status : int {
  kOk = 0,
  kOverflow = 1,         // a push found its stack full
  kEndBeforeStart = 2,   // "*/" while not in a comment
  kOpenQuote = 3,        // the line ends inside a string
  kNoOpener = 4,         // a closer while nothing is open
  kBraceInBracket = 5,   // "{" or "}" while "(" or "[" is open
  kRoundClosesSquare = 6,
  kSquareClosesRound = 7,
};

// Bracket kinds on the bracket stack.
enum Kind : int { kRound = 0, kSquare = 1 };

struct Slot {
  bool open = false;
  LineNo line = 0;
  int kind = kRound;
};

// A nesting stack of 101 slots. At most 100 openers are open at once: the push
// that would move the depth index to 100 overflows and leaves it standing there.
// The depth index never passes 100: from there a push uses slot 100 when it is
// free and overflows again when it is not; pops go down as usual.
class NestStack {
 public:
  static constexpr int kSlots = 101;

  void Reset();
  bool Push(LineNo line, int kind = kRound);  // false on overflow
  bool Pop();                                 // false when nothing is open at the top
  bool TopOpen() const { return slots_[depth_].open; }
  const Slot& Top() const { return slots_[depth_]; }
  int depth() const { return depth_; }
  // The opener left open at the end of a file, or null when none is.
  const Slot* LeftOpen() const;

 private:
  std::array<Slot, kSlots> slots_{};
  int depth_ = 0;
};

// The check state shared by the three passes, and the line scanners over it.
class Checker {
 public:
  void ResetCheckState();

  // Returns the line without its comments.
  std::string ScanCommentLine(std::string_view line, LineNo n, int& status);
  // The same in place: the line becomes what is kept of it.
  void KeepCode(std::string& line, LineNo n, int& status);
  void ScanBracketLine(std::string_view line, LineNo n, int& status);
  void ScanBraceLine(std::string_view line, LineNo n, int& status);

  const NestStack& comments() const { return comment_; }
  const NestStack& brackets() const { return bracket_; }
  const NestStack& braces() const { return brace_; }

 private:
  class Recent;
  void Quote(const Recent& recent, LineNo n);

  bool in_string_ = false;
  LineNo quote_line_ = 0;
  NestStack comment_;
  NestStack bracket_;
  NestStack brace_;
};

// Length in bytes of the character at p: 2 for a lead byte followed by a trail
// byte, else 1.
inline std::size_t CharLength(std::string_view s, std::size_t p) { return kit::ScriptCharLength(s, p); }

// The part of a path after its last "\" or "/" (whole characters only).
std::string FileNamePart(std::string_view path);

// The row for a line with a status other than 0.
std::string ProblemText(int status, LineNo n, std::string_view name);

// The end-of-file rows for an opener left open.
std::string OpenCommentText(LineNo n, std::string_view name);
std::string OpenBracketText(LineNo n, int kind, std::string_view name);
std::string OpenBraceText(LineNo n, std::string_view name);

}  // namespace lintel
