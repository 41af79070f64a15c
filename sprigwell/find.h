// The find dialog's list: declarations whose names contain the search text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sprigwell {

class TScriptItem;

struct TFindCandidate {
  std::string name;
  std::string display;
  TScriptItem* item;
};

struct TFindEntry {
  std::string text;
  TScriptItem* item;  // null for "not found..." and "too many found..."
};

class TFindFilter {
 public:
  static constexpr std::size_t kMaxShown = 20;

  // Starts filtered for the empty text: every candidate.
  explicit TFindFilter(std::vector<TFindCandidate> all);

  // Filters for a new text. Equal to the last text: nothing happens (false).
  // A text that only grew at its start or end narrows the current result;
  // any other change starts again from all candidates.
  bool Update(const std::string& text);

  // What the list shows: at most 20 matches in candidate order, then
  // "too many found..." when 20 are shown, or only "not found...".
  std::vector<TFindEntry> Entries() const;

  const std::string& last_text() const { return last_; }
  std::size_t match_count() const { return current_.size(); }

 private:
  std::vector<TFindCandidate> all_;
  std::vector<std::size_t> current_;  // indices into all_
  std::string last_;
};

// Whether `name` holds `text`, ASCII letters compared without regard to case.
// Double-byte characters are compared whole and matches start on a character.
bool ContainsNoCase(const std::string& name, const std::string& text);

}  // namespace sprigwell
