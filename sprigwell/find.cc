/*
 * Filters the find dialog's candidates by walking names one character at a time under the script's
 * double-byte rules. ASCII letters are compared without case, and double-byte characters byte for
 * byte. TFindFilter keeps indices of the current matches into its candidates. When the text only
 * grew at either end on a whole character, it filters those matches instead of all candidates.
 * Entries turns the indices into the displayed rows and adds the placeholder rows.
 */
#include "find.h"

#include "ascii.h"
#include "double_byte.h"
#include "scanner.h"
#include "texts.h"

namespace sprigwell {
namespace {

std::size_t CharLength(const std::string& s, std::size_t i) { return kit::ScriptCharLength(s, i); }

bool MatchesAt(const std::string& name, std::size_t at, const std::string& text) {
  std::size_t k = at;
  for (std::size_t j = 0; j < text.size();) {
    const std::size_t n = CharLength(text, j);
    if (k + n > name.size()) return false;
    if (n == 2) {
      if (name[k] != text[j] || name[k + 1] != text[j + 1]) return false;
    } else {
      const unsigned char a = static_cast<unsigned char>(name[k]);
      // A lead byte followed by another byte in the name starts a double-byte character. Its first
      // half never matches a single-byte text character: "a" does not match inside "\x83\x41".
      if (IsLeadByte(a) && k + 1 < name.size()) return false;
      if (kit::AsciiLower(name[k]) != kit::AsciiLower(text[j])) return false;
    }
    j += n;
    k += n;
  }
  return true;
}

// `text` does not end in the first byte of a double-byte character.
bool EndsOnCharacter(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // Only a lead byte in the last position counts as a broken ending; a lead byte with a byte
    // after it is skipped as one character.
    if (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 == text.size()) return false;
    i += CharLength(text, i);
  }
  return true;
}

// `text` ends with `tail`, and the tail starts on a character of `text`.
bool EndsWithOnCharacter(const std::string& text, const std::string& tail) {
  if (tail.size() > text.size() || text.compare(text.size() - tail.size(), tail.size(), tail) != 0) return false;
  std::size_t i = 0;
  const std::size_t start = text.size() - tail.size();
  while (i < start) i += CharLength(text, i);
  return i == start;
}

}  // namespace

bool ContainsNoCase(const std::string& name, const std::string& text) {
  if (text.empty()) return true;
  // Match starts advance by whole characters, so a match never begins on the second byte of a
  // double-byte character.
  for (std::size_t i = 0; i < name.size(); i += CharLength(name, i)) {
    if (MatchesAt(name, i, text)) return true;
  }
  return false;
}

TFindFilter::TFindFilter(std::vector<TFindCandidate> all) : all_(std::move(all)) {
  for (std::size_t i = 0; i < all_.size(); ++i) current_.push_back(i);
}

bool TFindFilter::Update(const std::string& text) {
  if (text == last_) return false;
  // Half a character matched nothing, so narrowing from it would lose matches.
  const bool grew = text.size() > last_.size() && EndsOnCharacter(last_) &&
                    (text.compare(0, last_.size(), last_) == 0 || EndsWithOnCharacter(text, last_));
  if (!grew) {
    current_.clear();
    for (std::size_t i = 0; i < all_.size(); ++i) current_.push_back(i);
  }
  last_ = text;
  std::vector<std::size_t> kept;
  for (std::size_t i : current_) {
    if (ContainsNoCase(all_[i].name, text)) kept.push_back(i);
  }
  current_ = std::move(kept);
  return true;
}

std::vector<TFindEntry> TFindFilter::Entries() const {
  std::vector<TFindEntry> entries;
  for (std::size_t i : current_) {
    // The list stops at kMaxShown, so 21 matches give 20 rows and then "too many found...".
    // Exactly 20 matches also get that row.
    if (entries.size() == kMaxShown) break;
    entries.push_back(TFindEntry{all_[i].display, all_[i].item});
  }
  if (entries.empty()) entries.push_back(TFindEntry{texts::kNotFound, nullptr});
  else if (entries.size() == kMaxShown) entries.push_back(TFindEntry{texts::kTooMany, nullptr});
  return entries;
}

}  // namespace sprigwell
