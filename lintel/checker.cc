/*
 * Scans script text one line at a time for block comments, round and square brackets, and braces.
 * Each kind has its own NestStack of open lines, and those stacks carry over from line to line
 * until ResetCheckState. KeepCode strips comments from a line while honouring strings.
 * ScanBracketLine and ScanBraceLine then walk a line outside strings, pushing openers and popping
 * closers, and stop at the first problem with a Status. Strings never span lines: every scan
 * starts outside one and reports kOpenQuote when a line ends inside one. The text functions turn a
 * status or a left-open slot into a result row headed by the file name and line.
 */
#include "checker.h"

#include "lintel_texts.h"
#include "path_text.h"

namespace lintel {

namespace {

// Builds the row prefix: 12 and "a.dde" give "a.dde(12): ".
std::string Header(LineNo n, std::string_view name) {
  std::string row(name);
  row += '(';
  row += std::to_string(n);
  row += "): ";
  return row;
}

// A line number that is not negative gets a leading space, so 12 gives " 12" and -3 gives "-3";
// rows that use this show the number twice, once in the header and once in the body.
std::string BlankLed(LineNo n) { return (n < 0 ? "" : " ") + std::to_string(n); }

}  // namespace

// ---- NestStack

void NestStack::Reset() {
  // Every open flag must be cleared because Push and Pop decide by the flag of the slot at depth_,
  // not by depth_ alone.
  slots_.fill(Slot{});
  depth_ = 0;
}

// Slots below depth_ hold open openers, and the slot at depth_ takes the next push when it is
// free. So the first push goes to slot 0 without moving depth_, and 100 pushes leave depth_ at 99.
bool NestStack::Push(LineNo line, int kind) {
  if (slots_[depth_].open) {
    // With depth_ at 99 and slot 99 open the stack is full: the index moves to 100 so that
    // LeftOpen and later pushes look at slot 100, and this opener is not stored.
    if (depth_ + 1 >= kSlots - 1) {
      depth_ = kSlots - 1;  // stands at 100, never further
      return false;
    }
    ++depth_;
  }
  slots_[depth_] = Slot{true, line, kind};
  return true;
}

bool NestStack::Pop() {
  // The slot at depth_ is free when nothing is open, as on an empty stack.
  if (!slots_[depth_].open) return false;
  slots_[depth_].open = false;
  // At the bottom depth_ stays 0, and the freed slot 0 takes the next push.
  if (depth_ > 0) --depth_;
  return true;
}

const Slot* NestStack::LeftOpen() const {
  // An empty stack has depth 0 and a free slot 0; in any other state an opener sits at depth_ or
  // just below it.
  if (depth_ == 0 && !slots_[0].open) return nullptr;
  if (slots_[depth_].open) return &slots_[depth_];
  return &slots_[depth_ - 1];  // only after an overflow
}

// ---- Checker

// Whether the last two characters visited were backslashes, for the quote rule.
class Checker::Recent {
 public:
  // The scanners call this once per character, passing false for a double-byte character, so a
  // trail byte with the backslash value never escapes a quote.
  void Visit(bool backslash) {
    two_back_ = one_back_;
    one_back_ = backslash;
    if (seen_ < 2) ++seen_;
  }
  // A quote is escaped after one backslash, unless a second one stands before it.
  bool EscapesQuote() const { return one_back_ && (seen_ < 2 || !two_back_); }

 private:
  // Only two characters are remembered, so three backslashes before a quote count like two and the
  // quote ends the string.
  bool one_back_ = false;
  bool two_back_ = false;
  int seen_ = 0;
};

// Needed between files, because the scans carry the comment, bracket and brace stacks from line to
// line.
void Checker::ResetCheckState() {
  in_string_ = false;
  quote_line_ = 0;
  comment_.Reset();
  bracket_.Reset();
  brace_.Reset();
}

// An escaped quote changes nothing; any other quote toggles the string, and an opening quote
// records its line in quote_line_.
void Checker::Quote(const Recent& recent, LineNo n) {
  if (recent.EscapesQuote()) return;
  if (in_string_) {
    in_string_ = false;
  } else {
    in_string_ = true;
    quote_line_ = n;
  }
}

std::string Checker::ScanCommentLine(std::string_view line, LineNo n, int& status) {
  std::string kept(line);
  KeepCode(kept, n, status);
  return kept;
}

// The kept bytes move down in place: each goes to w <= p, before anything unread.
void Checker::KeepCode(std::string& s, LineNo n, int& status) {
  // Strings are reset for each line, but comment_ keeps its state from earlier lines, so a line
  // can start inside a comment.
  in_string_ = false;
  status = kOk;
  Recent recent;
  std::size_t w = 0;
  std::size_t p = 0;
  while (p < s.size()) {
    // A double-byte character is handled as one unit with c set to '\0', so neither of its bytes
    // is taken for a quote, slash, asterisk or backslash.
    const std::size_t len = CharLength(s, p);
    const char c = len == 1 ? s[p] : '\0';
    const char next = p + 1 < s.size() ? s[p + 1] : '\0';
    const bool in_comment = comment_.TopOpen();
    if (c == '"') {
      if (!in_comment) {
        Quote(recent, n);
        s[w++] = c;
      }
    } else if (c == '/' && next == '/' && !in_string_) {
      s.resize(w);  // the rest of the line is a comment
      return;
    } else if (c == '/' && next == '*' && !in_string_) {
      if (!comment_.Push(n)) {
        status = kOverflow;
        s.clear();
        return;
      }
      // Both delimiter characters count as non-backslashes, so a backslash before a comment does
      // not escape a quote that follows it.
      recent.Visit(false);
      recent.Visit(false);
      p += 2;
      continue;
    } else if (c == '*' && next == '/' && !in_string_) {
      // With no comment open the closer ends the scan and the whole line is dropped, including the
      // text before the closer.
      if (!in_comment) {
        status = kEndBeforeStart;
        s.clear();
        return;
      }
      comment_.Pop();
      recent.Visit(false);
      recent.Visit(false);
      p += 2;
      continue;
    } else if (!in_comment) {
      for (std::size_t i = 0; i < len; ++i) s[w++] = s[p + i];
    }
    recent.Visit(c == '\\');
    p += len;
  }
  s.resize(w);
  // An open string keeps what was kept so far; only an overflow or a stray closer empties the
  // line.
  if (in_string_) status = kOpenQuote;
}

void Checker::ScanBracketLine(std::string_view s, LineNo n, int& status) {
  in_string_ = false;
  status = kOk;
  Recent recent;
  for (std::size_t p = 0; p < s.size();) {
    const std::size_t len = CharLength(s, p);
    const char c = len == 1 ? s[p] : '\0';
    if (c == '"') {
      Quote(recent, n);
    } else if (!in_string_) {
      // Each opener pushes its kind so that the closer can be checked against it.
      if (c == '(' || c == '[') {
        if (!bracket_.Push(n, c == '(' ? kRound : kSquare)) {
          status = kOverflow;
          return;
        }
      } else if (c == ')' || c == ']') {
        if (!bracket_.TopOpen()) {
          status = kNoOpener;
          return;
        }
        // A mismatched closer stops the scan without popping, so its opener stays on bracket_:
        // "a[1)" gives kRoundClosesSquare and leaves "[" open.
        if (c == ')' && bracket_.Top().kind == kSquare) {
          status = kRoundClosesSquare;
          return;
        }
        if (c == ']' && bracket_.Top().kind == kRound) {
          status = kSquareClosesRound;
          return;
        }
        bracket_.Pop();
      } else if (c == '{' || c == '}') {
        // depth() > 0 covers openers below the top, and TopOpen covers a single opener in slot 0.
        if (bracket_.depth() > 0 || bracket_.TopOpen()) {
          status = kBraceInBracket;
          return;
        }
      }
    }
    recent.Visit(c == '\\');
    p += len;
  }
  // This is reached only when no problem stopped the scan, so ") \"abc" reports kNoOpener, not
  // kOpenQuote.
  if (in_string_) status = kOpenQuote;
}

// Only braces are counted here; round and square brackets are not looked at, so "{ ( } )" passes
// this scan.
void Checker::ScanBraceLine(std::string_view s, LineNo n, int& status) {
  in_string_ = false;
  status = kOk;
  Recent recent;
  for (std::size_t p = 0; p < s.size();) {
    const std::size_t len = CharLength(s, p);
    const char c = len == 1 ? s[p] : '\0';
    if (c == '"') {
      Quote(recent, n);
    } else if (!in_string_ && c == '{') {
      if (!brace_.Push(n)) {
        status = kOverflow;
        return;
      }
    } else if (!in_string_ && c == '}') {
      // Pop fails when the top slot is free, which means no brace is open.
      if (!brace_.Pop()) {
        status = kNoOpener;
        return;
      }
    }
    recent.Visit(c == '\\');
    p += len;
  }
  if (in_string_) status = kOpenQuote;
}

// ---- Texts

std::string FileNamePart(std::string_view path) { return std::string(kit::FileNamePart(path)); }

// Statuses 4 to 7 share one body. kOverflow and kEndBeforeStart put no line number in the body,
// and kOk or an unknown status gives the header alone.
std::string ProblemText(int status, LineNo n, std::string_view name) {
  std::string row = Header(n, name);
  switch (status) {
    case kOverflow:
      row += text::kOverflow;
      break;
    case kEndBeforeStart:
      row += text::kEndBeforeStart;
      break;
    case kOpenQuote:
      row += BlankLed(n) + text::kQuoteOpen;
      break;
    case kNoOpener:
    case kBraceInBracket:
    case kRoundClosesSquare:
    case kSquareClosesRound:
      row += BlankLed(n) + text::kBracketMismatch;
      break;
    default:
      break;
  }
  return row;
}

std::string OpenCommentText(LineNo n, std::string_view name) {
  return Header(n, name) + BlankLed(n) + text::kCommentOpen + "/*" + text::kNotClosed;
}

std::string OpenBracketText(LineNo n, int kind, std::string_view name) {
  // Any kind other than kSquare prints as "(".
  return Header(n, name) + BlankLed(n) + text::kBracketOpen + (kind == kSquare ? "[" : "(") + text::kNotClosed;
}

std::string OpenBraceText(LineNo n, std::string_view name) {
  return Header(n, name) + BlankLed(n) + text::kBracketOpen + "{" + text::kNotClosed;
}

}  // namespace lintel
