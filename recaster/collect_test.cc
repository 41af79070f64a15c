/*
 * Checks the kind table and CollectImages against real temporary trees built with Tree: the table
 * entry by entry, the walk order against an independent std::filesystem walk, extension matching
 * in any case, the trailing separator and the refusal of unusable folder texts. Each walk starts
 * from tree.Top() and expects the folder text back as tree.Path(), the top with the native
 * separator added.
 */
#include "collect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>

#include "files.h"
#include "paths.h"
#include "test_support.h"

namespace recaster {
namespace {

using testing::Tree;

// Added to every folder of the reference walk so that its entries compare equal to CollectImages'
// folders.
const std::string kSep(1, imagekit::NativeSeparator());

TEST(Kinds, EachEntryTakesItsExtensions) {
  // The lower-case "hpg" is refused because KindAccepts expects an upper-case extension; GIF, GAO
  // and the empty extension belong to no kind.
  const char* exts[] = {"HPG", "BMP", "PNG", "JPG", "JPEG", "GIF", "GAO", "", "hpg"};
  struct {
    int kind;
    // For example kind 4 accepts JPG and JPEG, so its string is "JJ".
    std::string accepted;  // initials of exts, in order
  } cases[] = {
      {0, "HBPJJ"}, {1, "H"}, {2, "B"}, {3, "P"}, {4, "JJ"}, {-1, ""}, {5, ""}, {32767, ""},
  };
  // The indices -1, 5 and 32767 lie outside 0..4 and must give "".
  for (const auto& c : cases) {
    std::string got;
    for (const char* ext : exts)
      if (KindAccepts(c.kind, ext)) got += ext[0];
    EXPECT_EQ(got, c.accepted) << "kind " << c.kind;
  }
}

// The walk is breadth-first: every folder's files before those of the folders
// below it. Sibling order is the file system's, read here with an independent walk.
TEST(CollectImages, WalksBreadthFirstInListingOrder) {
  Tree tree;
  // notes.txt and x.gif are never collected, and "empty" is a folder without files that must still
  // appear in the folder list.
  for (const char* name : {"1.hpg", "notes.txt", "a/2.bmp", "a/deep/4.png", "a/deep/deeper/6.jpeg", "b/3.JPG",
                           "b/5.Png", "b/x.gif", "c/7.jpg"})
    tree.Put(name);
  tree.Folder("empty");

  std::vector<std::string> folders, files;
  // A queue-driven reference walk; directory_iterator supplies the sibling order, so the test
  // holds whatever order a file system lists in.
  std::deque<std::filesystem::path> queue{tree.Top()};
  while (!queue.empty()) {
    std::filesystem::path here = queue.front();
    queue.pop_front();
    folders.push_back(here.string() + kSep);
    for (const auto& e : std::filesystem::directory_iterator(here)) {
      if (e.is_directory()) {
        queue.push_back(e.path());
      } else if (KindAccepts(0, imagekit::ToUpper(imagekit::ExtensionOf(e.path().filename().string())))) {
        files.push_back(e.path().string());
      }
    }
  }
  std::string folder = tree.Top();
  ImageLists lists;
  ASSERT_EQ(CollectImages(&folder, 0, &lists), 0);
  EXPECT_EQ(folder, tree.Path());
  EXPECT_EQ(lists.folders, folders);
  EXPECT_EQ(lists.files, files);
  // Seven of the nine files pass kind 0.
  ASSERT_EQ(lists.files.size(), 7u);
  EXPECT_EQ(lists.files.front(), tree.Path("1.hpg"));
  // 6.jpeg lies three folders down, deeper than any other file, so breadth-first puts it last
  // whatever the sibling order.
  EXPECT_EQ(lists.files.back(), tree.Path("a/deep/deeper/6.jpeg"));
  auto at = [&](const char* name) { return std::find(files.begin(), files.end(), tree.Path(name)) - files.begin(); };
  // b and c are one level down and a/deep is two levels down, so their files must come first.
  EXPECT_LT(at("b/5.Png"), at("a/deep/4.png"));
  EXPECT_LT(at("c/7.jpg"), at("a/deep/4.png"));
}

TEST(CollectImages, KindSelectsExtensionsInAnyCase) {
  Tree tree;
  // jnoext has no extension, and k.hpg.bak ends in BAK; names such as g.jpeG show the case is
  // raised before the table is consulted.
  for (const char* name : {"a.hpg", "b.HPG", "c.bmp", "d.png", "e.jpg", "f.JPEG", "g.jpeG", "h.gif", "i.gao",
                           "jnoext", "k.hpg.bak", "l.JPG"})
    tree.Put(name);
  struct {
    int kind;
    std::vector<std::string> names;
  } cases[] = {
      {0, {"a.hpg", "b.HPG", "c.bmp", "d.png", "e.jpg", "f.JPEG", "g.jpeG", "l.JPG"}},
      {1, {"a.hpg", "b.HPG"}},
      {2, {"c.bmp"}},
      {3, {"d.png"}},
      {4, {"e.jpg", "f.JPEG", "g.jpeG", "l.JPG"}},
      {-1, {}},
      {5, {}},
  };
  for (const auto& c : cases) {
    std::string folder = tree.Top();
    ImageLists lists;
    ASSERT_EQ(CollectImages(&folder, c.kind, &lists), 0);
    std::vector<std::string> names;
    for (const std::string& f : lists.files) names.push_back(f.substr(tree.Path().size()));
    // Sorted, because only which files are collected counts here, not their order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.names) << "kind " << c.kind;
  }
}

TEST(CollectImages, OneTrailingSeparatorIsReplacedByOurs) {
  Tree tree;
  tree.Put("sub/p.bmp");
  // The top as it stands, with "/" and, on Windows, with "\" must all end in exactly one native
  // separator.
  std::vector<std::string> typed = {tree.Top(), tree.Top() + "/"};
  if (kSep == "\\") typed.push_back(tree.Top() + "\\");
  for (const std::string& text : typed) {
    std::string folder = text;
    ImageLists lists;
    ASSERT_EQ(CollectImages(&folder, 0, &lists), 0) << text;
    EXPECT_EQ(folder, tree.Path()) << text;
    EXPECT_EQ(lists.files, std::vector<std::string>{tree.Path("sub/p.bmp")}) << text;
  }
}

TEST(CollectImages, UnusableFolderTextsAreRefusedAsTheyStand) {
  Tree tree;
  std::string file = tree.Put("p.bmp");
  // ".", "x" and the empty text are under two bytes; the two-byte text begins with a lead byte, so
  // it counts as one character; the missing path and the file fail DirExists.
  for (std::string text : {std::string("."), std::string("x"), std::string(), std::string("\x95\x5C"),
                           tree.Path("missing"), file}) {
    std::string folder = text;
    ImageLists lists;
    // The stale entry shows the lists are emptied even when the folder is refused.
    lists.files.push_back("stale");
    EXPECT_EQ(CollectImages(&folder, 0, &lists), kUnusableFolder) << text;
    EXPECT_EQ(folder, text);
    EXPECT_TRUE(lists.files.empty());
  }
}

}  // namespace
}  // namespace recaster
