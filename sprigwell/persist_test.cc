/*
 * Tests how SaveAll writes a TTree and TSettings into a TSettingsStore, and how LoadAll rebuilds
 * them. Most tests use TMemoryStore, which counts its writes and can be made to fail after n
 * writes or on one write. Dump and DumpStore turn a tree and a store into text so that whole
 * results can be compared as strings. The fixture writes two script files and builds a two-project
 * tree in which both projects hold one of the files. The last test cuts a save at every write and
 * checks that each load sees either the whole old tree or the whole new one.
 */
#include "persist.h"

#include <gtest/gtest.h>

#include "tree_dump.h"

namespace sprigwell {
namespace {

using testing::Dump;
using testing::DumpStore;
using testing::RecordingUi;
using testing::ScriptFolder;

// dir_ must be declared before a_ and b_, because members are initialised in declaration order and
// both paths come from dir_.Write.
class PersistTest : public ::testing::Test {
 protected:
  // Two projects sharing a file, nested user folders with assignments and a
  // Japanese folder name.
  void Build(TTree& tree) {
    // The first root is saved as project [0]. A second project made with NewProject() is saved
    // under the name "Default".
    TProject& p = tree.NewProject("Main");
    TUserFolder& ui = p.function().CreateUserFolder("UI");
    // AddMember gives a name to the nested folder. As the expected dump shows, it is saved as an
    // empty string value named "draw" in the nested folder's subkey.
    ui.CreateUserFolder("\x89\xE6\x96\xCA").AddMember("draw");
    ui.AddMember("open");
    p.var().AddMember("score");
    // AddFile also scans a_. Each declaration goes into the user folder that claims its name, so
    // draw, open and score land under UI, the nested folder and Var.
    p.AddFile(a_, false);
    p.AddFile(b_, false);
    TProject& q = tree.NewProject();
    // b_ is also in Main. A file entry belongs to one project, so the same path may appear in
    // several projects.
    q.AddFile(b_, false);
    tree.editor() = TEditorSettings{"C:\\Tools\\ed.exe", "/j%j %s"};
  }
  // Loads the store into a fresh tree and appends the editor path and options to the dump, so that
  // they are compared too. The loaded settings go into *settings when it is given.
  std::string Reloaded(TSettingsStore& store, TSettings* settings = nullptr) {
    RecordingUi ui;
    TTree tree(ui, TReservedNames{});
    TSettings s;
    // A load can change the store, because it finishes or clears a staging key. The failure test
    // relies on this when it checks that no staging key is left after reloading.
    LoadAll(store, tree, s);
    if (settings) *settings = s;
    return Dump(tree) + "editor=" + tree.editor().path + " " + tree.editor().options + "\n";
  }

  ScriptFolder dir_;
  const std::string a_ = dir_.Write("a.dde", "function open(){}\nfunction draw(){}\nint score;\n");
  const std::string b_ = dir_.Write("b.dde", "action go@(){}\nint level;\n");
};

// An empty store gives one default project, selected, with the notepad.exe and "%s" editor
// defaults and no window placement.
TEST_F(PersistTest, FirstStartMakesOneDefaultProject) {
  TMemoryStore store;
  RecordingUi ui;
  TTree tree(ui, TReservedNames{});
  TSettings settings;
  LoadAll(store, tree, settings);
  EXPECT_EQ("Default\n  Action\n  Function\n  Var\n  File\n", Dump(tree));
  EXPECT_EQ(tree.roots()[0].get(), tree.selected());
  EXPECT_EQ("notepad.exe", tree.editor().path);
  EXPECT_EQ("%s", tree.editor().options);
  EXPECT_EQ("", settings.bk_image);
  EXPECT_FALSE(settings.window.x || settings.window.width);
}

TEST_F(PersistTest, SaveWritesTheLayoutAndLoadRebuildsTheTree) {
  TMemoryStore store;
  RecordingUi ui;
  TTree tree(ui, TReservedNames{});
  Build(tree);
  // The fields are bk_image, find and window. PosX of -8 is stored as the dword 4294967288, which
  // is 2^32 - 8.
  TSettings settings{"C:\\bg.png", "dr", TWindowPlacement{-8, 20, 640u, 480u}};
  ASSERT_TRUE(SaveAll(store, tree, settings));
  // After a successful save the only top-level key is the settings key, so no staging key is left
  // beside it.
  EXPECT_EQ(std::vector<std::string>{"sprigwell"}, store.Subkeys(""));
  EXPECT_EQ(
      "BkImage=\"C:\\bg.png\"\n"
      "Editer=\"C:\\Tools\\ed.exe\"\n"
      "EditerOpt=\"/j%j %s\"\n"
      "Find=\"dr\"\n"
      "[MainWnd]\n"
      "  PosX=dword:4294967288\n  PosY=dword:20\n  Width=dword:640\n  Height=dword:480\n"
      "[Projects]\n"
      "  ProjectCount=dword:2\n"
      "  [0]\n"
      "    @=\"Main\"\n"
      "    [Files]\n"
      "      0=\"" + a_ + "\"\n"
      "      1=\"" + b_ + "\"\n"
      "      FileCount=dword:2\n"
      "    [FolderData]\n"
      "      [Action]\n"
      "      [Function]\n"
      "        [UI]\n"
      "          open=\"\"\n"
      "          [\x89\xE6\x96\xCA]\n"
      "            draw=\"\"\n"
      "      [Var]\n"
      "        score=\"\"\n"
      "  [1]\n"
      "    @=\"Default\"\n"
      "    [Files]\n"
      "      0=\"" + b_ + "\"\n"
      "      FileCount=dword:1\n"
      "    [FolderData]\n"
      "      [Action]\n"
      "      [Function]\n"
      "      [Var]\n",
      DumpStore(store, "sprigwell"));

  // The loaded tree comes back with its categories sorted, so the source tree is sorted the same
  // way before the dumps are compared.
  for (TProject* p : tree.Projects()) {
    for (TFolderItem* f : {&p->action(), &p->function(), &p->var()}) f->SortChildren(true);
  }
  TSettings loaded;
  EXPECT_EQ(Dump(tree) + "editor=C:\\Tools\\ed.exe /j%j %s\n", Reloaded(store, &loaded));
  EXPECT_EQ("C:\\bg.png", loaded.bk_image);
  EXPECT_EQ("dr", loaded.find);
  // The dword 4294967288 loads back as the signed value -8.
  EXPECT_EQ(-8, loaded.window.x.value_or(0));
  EXPECT_EQ(480u, loaded.window.height.value_or(0));
  // Saving what was loaded gives the same key again.
  const std::string first = DumpStore(store, "sprigwell");
  RecordingUi ui2;
  TTree again(ui2, TReservedNames{});
  // The tree is loaded and saved again using the same loaded settings. An unchanged store shows
  // that a save is stable across a round trip.
  LoadAll(store, again, loaded);
  ASSERT_TRUE(SaveAll(store, again, loaded));
  EXPECT_EQ(first, DumpStore(store, "sprigwell"));
}

TEST_F(PersistTest, HandMadeKeyLoadsWithDefaults) {
  TMemoryStore store;
  const std::string root = "sprigwell";
  ASSERT_TRUE(store.CreateKey(root + "\\Projects\\0\\Files"));
  ASSERT_TRUE(store.CreateKey(root + "\\Projects\\2\\FolderData\\Var\\Mine\\Deeper"));
  ASSERT_TRUE(store.CreateKey(root + "\\Projects\\01"));   // not a number "%d" writes
  ASSERT_TRUE(store.CreateKey(root + "\\Projects\\5"));    // beyond the count
  // With a count of 3, indices 0 to 2 are read. Index 1 has no key and yields no project, and
  // index 2 has no name, so it loads as "Default".
  store.SetDword(root + "\\Projects", "ProjectCount", 3);
  store.SetString(root + "\\Projects\\0", "", "First");
  store.SetString(root + "\\Projects\\0\\Files", "0", a_);
  // The missing file still gets an entry, and it raises exactly one OpenFailedMessage error.
  store.SetString(root + "\\Projects\\0\\Files", "1", dir_.Path("gone.dde"));
  store.SetString(root + "\\Projects\\0\\Files", "2", b_);  // beyond FileCount
  store.SetDword(root + "\\Projects\\0\\Files", "FileCount", 2);
  store.SetString(root + "\\Projects\\2\\FolderData\\Var\\Mine\\Deeper", "score", "");
  store.SetString(root + "\\Projects\\2\\FolderData\\Var", "", "");  // the default value is no name
  store.SetString(root, "Editer", std::string(260, 'e'));             // too long for its buffer
  store.SetString(root, "EditerOpt", "-n%j %s");
  RecordingUi ui;
  TTree tree(ui, TReservedNames{});
  TSettings settings;
  LoadAll(store, tree, settings);
  // Project 0 has no FolderData, so its declarations go straight into the categories. Project 2
  // has no files, so its folders hold only the assignment.
  EXPECT_EQ(
      "First\n  Action\n  Function\n    function draw()\n    function open()\n  Var\n    int score\n"
      "  File\n    a.dde\n    gone.dde\n"
      "Default\n  Action\n  Function\n  Var\n    Mine\n      Deeper {score}\n  File\n",
      Dump(tree));
  EXPECT_EQ(std::vector<std::string>{OpenFailedMessage(dir_.Path("gone.dde"))}, ui.errors);
  EXPECT_EQ("notepad.exe", tree.editor().path);
  EXPECT_EQ("-n%j %s", tree.editor().options);
  EXPECT_EQ(tree.roots()[0].get(), tree.selected());
}

// Both counts are at their maximum, and the test requires the load to return. The expected dump
// still has project 7, unnamed and so "Default", with the file stored under the value name
// 4000000000.
TEST_F(PersistTest, HugeCountsDoNotHang) {
  TMemoryStore store;
  store.CreateKey("sprigwell\\Projects\\7\\Files");
  store.SetDword("sprigwell\\Projects", "ProjectCount", 0xFFFFFFFFu);
  store.SetDword("sprigwell\\Projects\\7\\Files", "FileCount", 0xFFFFFFFFu);
  store.SetString("sprigwell\\Projects\\7\\Files", "4000000000", a_);
  EXPECT_EQ("Default\n  Action\n  Function\n    function draw()\n    function open()\n  Var\n    int score\n"
            "  File\n    a.dde\n"
            "editor=notepad.exe %s\n",
            Reloaded(store));
}

// Whatever write fails, and whether the store keeps failing, fails once or
// fails on through the next load, a load gives the last complete tree or the
// new one, never a mix, and the next load gives the same again. A save that
// reports success loads as the new tree.
TEST_F(PersistTest, FailedSaveKeepsTheOldSettings) {
  RecordingUi ui;
  TTree old_tree(ui, TReservedNames{});
  old_tree.NewProject("Old").AddFile(b_, false);
  TTree mid_tree(ui, TReservedNames{});
  mid_tree.NewProject("Mid").AddFile(a_, false);
  mid_tree.NewProject("Mid2");
  TTree new_tree(ui, TReservedNames{});
  Build(new_tree);

  // Each tree is saved over the last one in a reference store to get the dump each tree loads as.
  // The save of new_tree over mid_tree also gives the number of writes a full save takes.
  TMemoryStore probe;
  ASSERT_TRUE(SaveAll(probe, old_tree, TSettings{}));
  const std::string old_dump = Reloaded(probe);
  ASSERT_TRUE(SaveAll(probe, mid_tree, TSettings{}));
  const std::string mid_dump = Reloaded(probe);
  const long before = probe.writes();
  ASSERT_TRUE(SaveAll(probe, new_tree, TSettings{}));
  const long writes = probe.writes() - before;
  const std::string new_dump = Reloaded(probe);
  // The reference dumps must differ, or the outcome counts below could not tell the trees apart.
  ASSERT_NE(old_dump, new_dump);
  ASSERT_NE(mid_dump, new_dump);

  // The store as an earlier save of `mid_tree` left it when it stopped just
  // after its staging key was complete: the old key half deleted.
  const auto cut_after_staging = [&](TMemoryStore& store) {
    ASSERT_TRUE(SaveAll(store, old_tree, TSettings{}));
    // Finds the smallest n at which a save of mid_tree, failing after n writes, has already marked
    // its staging key complete. The real store is then allowed two more writes, so the save stops
    // after the mark.
    for (long n = 0;; ++n) {
      TMemoryStore trial;
      ASSERT_TRUE(SaveAll(trial, old_tree, TSettings{}));
      trial.FailAfter(n);
      ASSERT_FALSE(SaveAll(trial, mid_tree, TSettings{}));
      if (trial.GetDword(StagingKey(kSettingsKey), kCompleteMark).value_or(0) == 1) {
        store.FailAfter(n + 2);
        ASSERT_FALSE(SaveAll(store, mid_tree, TSettings{}));
        // FailAfter(-1) turns the failures off again.
        store.FailAfter(-1);
        return;
      }
    }
  };

  // kFailsOn fails every write from n until the save returns. kFailsOnce fails only write n.
  // kFailsThroughLoad keeps failing into the first reload as well.
  enum class Mode { kFailsOn, kFailsOnce, kFailsThroughLoad };
  const struct {
    const char* name;
    Mode mode;
    bool after_cut;           // starts from the cut save of mid_tree
    // A save that started from the cut store falls back to mid_dump, not old_dump, because the
    // load finishes mid_tree's complete staging key.
    const std::string* last;  // the tree a failed save may give
  } cases[] = {
      {"fails on", Mode::kFailsOn, false, &old_dump},
      {"fails once", Mode::kFailsOnce, false, &old_dump},
      {"fails through the load", Mode::kFailsThroughLoad, false, &old_dump},
      {"after a cut save, fails on", Mode::kFailsOn, true, &mid_dump},
      {"after a cut save, fails once", Mode::kFailsOnce, true, &mid_dump},
  };
  for (const auto& c : cases) {
    int old_seen = 0, new_seen = 0;
    // Each n cuts the save at a different write. Going 40 past the full save's write count also
    // covers loads that rewrite the store and saves that succeed.
    for (long n = 0; n < writes + 40; ++n) {
      SCOPED_TRACE(std::string(c.name) + ", after " + std::to_string(n) + " writes");
      TMemoryStore store;
      if (c.after_cut) {
        cut_after_staging(store);
      } else {
        ASSERT_TRUE(SaveAll(store, old_tree, TSettings{}));
      }
      if (c.mode == Mode::kFailsOnce) {
        store.FailOnce(n);
      } else {
        store.FailAfter(n);
      }
      const bool saved = SaveAll(store, new_tree, TSettings{});
      if (c.mode != Mode::kFailsThroughLoad) store.FailAfter(-1);
      const std::string first = Reloaded(store);
      store.FailAfter(-1);
      const std::string again = Reloaded(store);
      // The first load must match exactly one of the two whole trees. Anything else is a mixed or
      // broken state.
      if (first == *c.last) {
        ++old_seen;
      } else if (first == new_dump) {
        ++new_seen;
      } else {
        ADD_FAILURE() << first;
      }
      if (saved) {
        EXPECT_EQ(first, new_dump);
      }
      // The second load runs with failures off and must agree with the first, so a load never
      // leaves the store in a different state.
      EXPECT_EQ(again, first);
      EXPECT_FALSE(store.KeyExists(StagingKey(kSettingsKey)));
    }
    // Requiring both outcomes shows that the range of n reached both the early failures and the
    // successful saves.
    EXPECT_GT(old_seen, 0) << c.name;
    EXPECT_GT(new_seen, 0) << c.name;
  }
}

}  // namespace
}  // namespace sprigwell
