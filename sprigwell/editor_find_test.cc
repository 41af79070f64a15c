/*
 * Tests the editor command line against template cases and the buffer limit. Tests the find
 * filter's case-blind, double-byte-aware matching, its narrowing as the search text changes, and
 * its cap on shown entries. Candidates and Shown build the inputs and flatten the shown list into
 * one string that can be compared.
 */
#include <gtest/gtest.h>

#include "editor.h"
#include "find.h"
#include "recording_starter.h"
#include "texts.h"

namespace sprigwell {
namespace {

TEST(EditorCommandLine, Placeholders) {
  struct Case {
    const char* editor;
    const char* options;
    const char* file;
    int line;
    const char* want;
  } cases[] = {
      {"C:\\Program Files\\ed.exe", "/j%j %s", "C:\\my docs\\a.dde", 12,
       "\"C:\\Program Files\\ed.exe\" /j12 \"C:\\my docs\\a.dde\""},
      {"notepad.exe", "%%s", "a.dde", 1, "notepad.exe %s"},
      {"notepad.exe", "%x%s", "C:\\a b.dde", 1, "notepad.exe \"C:\\a b.dde\""},
      {"notepad.exe", "", "a.dde", 1, "notepad.exe"},
      {"notepad.exe", "%s", "a.dde", 0, "notepad.exe a.dde"},
      {"ed", "+%j %s %", "a.dde", 7, "ed +7 a.dde "},
      {"ed", "-a %%%j%", "\x95\x5C.dde", 3, "ed -a %3"},
      {"ed", "%s", "\x95\x5C \x8E\x9A.dde", 3, "ed \"\x95\x5C \x8E\x9A.dde\""},
  };
  for (const Case& c : cases) {
    // The settings are built with only a path and an option template, so every case runs through
    // the same expansion.
    const auto got = EditorCommandLine(TEditorSettings{c.editor, c.options}, c.file, c.line);
    ASSERT_TRUE(got) << c.options;
    EXPECT_EQ(c.want, *got) << c.options;
  }
}

TEST(EditorCommandLine, RefusesWhatDoesNotFitTheBuffer) {
  // 1015 bytes and the terminator fit; one more does not.
  const std::string editor = "ed";
  // "ed" plus the space plus 1012 file bytes is 1015, the longest line kCommandLineBuffer (1016)
  // accepts.
  const std::string file(1015 - 3, 'f');
  ASSERT_TRUE(EditorCommandLine(TEditorSettings{editor, "%s"}, file, 1));
  EXPECT_EQ(1015u, EditorCommandLine(TEditorSettings{editor, "%s"}, file, 1)->size());
  EXPECT_FALSE(EditorCommandLine(TEditorSettings{editor, "%s"}, file + "g", 1));
  // A template repeating a long path.
  EXPECT_FALSE(EditorCommandLine(TEditorSettings{editor, "%s %s %s %s %s"}, std::string(250, 'p'), 1));

  RecordingStarter starter;
  EXPECT_EQ(Fill(texts::kEditorLineTooLong, "ed"), StartEditor(TEditorSettings{editor, "%s"}, file + "g", 1, starter));
  // The refused line never reaches the starter, so no line is recorded.
  EXPECT_TRUE(starter.lines.empty());
  EXPECT_EQ("", StartEditor(TEditorSettings{editor, "%s"}, file, 1, starter));
  EXPECT_EQ(1u, starter.lines.size());
}

std::vector<TFindCandidate> Candidates(std::initializer_list<const char*> names) {
  std::vector<TFindCandidate> all;
  // Each display text is "function <name>()", so Shown can tell what is displayed apart from what
  // is matched. No item is attached.
  for (const char* n : names) all.push_back(TFindCandidate{n, std::string("function ") + n + "()", nullptr});
  return all;
}

std::string Shown(const TFindFilter& f) {
  std::string out;
  // Each entry's text is followed by '|', so the order and the placeholder rows show in one
  // string.
  for (const TFindEntry& e : f.Entries()) out += e.text + "|";
  return out;
}

TEST(FindFilter, ContainsWithoutAsciiCase) {
  EXPECT_TRUE(ContainsNoCase("OpenDoor", "endo"));
  EXPECT_TRUE(ContainsNoCase("OpenDoor", ""));
  EXPECT_FALSE(ContainsNoCase("OpenDoor", "doors"));
  // Double-byte characters: whole and exact. "ア" (83 41) is not "ヂ" (83 61),
  // and "A" does not match inside "ア".
  EXPECT_TRUE(ContainsNoCase("x\x83\x41y", "\x83\x41"));
  EXPECT_FALSE(ContainsNoCase("x\x83\x61y", "\x83\x41"));
  EXPECT_FALSE(ContainsNoCase("\x83\x41", "a"));
  EXPECT_TRUE(ContainsNoCase("\x83\x41" "A", "a"));
}

TEST(FindFilter, NarrowsWhileTheTextGrows) {
  TFindFilter f(Candidates({"abc", "abd", "xab", "zzz"}));
  EXPECT_EQ("function abc()|function abd()|function xab()|function zzz()|", Shown(f));
  // The filter starts with an empty last text, so "" changes nothing and Update returns false.
  EXPECT_FALSE(f.Update(""));
  EXPECT_TRUE(f.Update("ab"));
  EXPECT_EQ("function abc()|function abd()|function xab()|", Shown(f));
  EXPECT_TRUE(f.Update("abc"));  // grew at the end: narrows
  EXPECT_EQ("function abc()|", Shown(f));
  // "abd" neither starts nor ends with "abc", so the filter starts again from all four candidates.
  // Narrowing from "abc" would have lost "abd".
  EXPECT_TRUE(f.Update("abd"));  // changed: from all again
  EXPECT_EQ("function abd()|", Shown(f));
  EXPECT_TRUE(f.Update("AB"));
  EXPECT_EQ("function abc()|function abd()|function xab()|", Shown(f));
  // "xAB" ends with the previous "AB", so only the three current matches are searched. Of these,
  // only "xab" holds it.
  EXPECT_TRUE(f.Update("xAB"));  // grew at the start
  EXPECT_EQ("function xab()|", Shown(f));
  EXPECT_TRUE(f.Update("q"));
  EXPECT_EQ("not found...|", Shown(f));
  // The placeholder row carries no item.
  EXPECT_EQ(nullptr, f.Entries()[0].item);
}

TEST(FindFilter, NarrowingKeepsDoubleByteCharactersWhole) {
  // "A" then "ア" (83 41): the new text ends with the old bytes, but not on a
  // character, so the search starts again from all candidates.
  TFindFilter f(Candidates({"\x83\x41", "A"}));
  f.Update("A");
  EXPECT_EQ("function A()|", Shown(f));
  f.Update("\x83\x41");
  EXPECT_EQ("function \x83\x41()|", Shown(f));
}

TEST(FindFilter, HalfCharacterTextDoesNotNarrow) {
  // The old text ends in half of "ア" (83 41) and found nothing; the grown
  // text is searched again from all candidates.
  struct Case {
    const char* half;
    const char* grown;
    const char* shown;
  };
  const Case cases[] = {
      {"\x83", "\x83\x41", "function x\x83\x41()|"},
      {"x\x83", "x\x83\x41", "function x\x83\x41()|"},
  };
  for (const Case& c : cases) {
    TFindFilter f(Candidates({"x\x83\x41", "zzz"}));
    f.Update(c.half);
    EXPECT_EQ("not found...|", Shown(f)) << c.half;
    f.Update(c.grown);
    EXPECT_EQ(c.shown, Shown(f)) << c.grown;
  }
}

TEST(FindFilter, ShowsAtMostTwentyEntries) {
  for (int n : {19, 20, 21}) {
    std::vector<TFindCandidate> all;
    for (int i = 0; i < n; ++i) all.push_back(TFindCandidate{"n" + std::to_string(i), "d" + std::to_string(i), nullptr});
    TFindFilter f(std::move(all));
    f.Update("N");
    const auto entries = f.Entries();
    // With 19 matches all 19 are shown. With 20 or 21, 20 are shown plus "too many found...",
    // while match_count still counts every match.
    ASSERT_EQ(n < 20 ? 19u : 21u, entries.size()) << n;
    EXPECT_EQ("d0", entries.front().text);
    EXPECT_EQ(n < 20 ? "d18" : "too many found...", entries.back().text);
    EXPECT_EQ(static_cast<std::size_t>(n), f.match_count());
  }
}

}  // namespace
}  // namespace sprigwell
