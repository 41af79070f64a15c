/*
 * Exercises the project tree through its public calls. Each test builds projects and writes script
 * files into a ScriptFolder. It answers folder dialogs and confirmations through RecordingUi's
 * queued answers and compares the whole tree as Dump text. Editor launches are captured by
 * RecordingStarter instead of being run.
 */
#include "recording_starter.h"
#include "tree.h"

#include <gtest/gtest.h>

#include "texts.h"
#include "tree_dump.h"

namespace sprigwell {
namespace {

using testing::Dump;
using testing::DumpNode;
using testing::RecordingUi;
using testing::ScriptFolder;

// Five declarations in scan order: two actions, one function and two variables. "main" and "m_x"
// are listed in Reserved(), so they dump in bold.
constexpr char kA[] =
    "action main@(x){}\n"
    "action click@(y){}\n"
    "function helper(){}\n"
    "int m_x;\n"
    "int count;\n";
// Mixed-case names check that sorting ignores case: once sorted, "alpha" comes before "helper" and
// "Zed".
constexpr char kB[] = "function Zed(){}\nfunction alpha(){}\nint count;\n";

TReservedNames Reserved() {
  TReservedNames r;
  r.actions = {"main"};
  r.vars = {"m_x"};
  return r;
}


class TreeTest : public ::testing::Test {
 protected:
  // ui_ and starter_ are declared before tree_, so both are constructed before the tree takes
  // them; reordering the members would hand it unconstructed objects.
  TreeTest() : tree_(ui_, Reserved(), &starter_) {}
  // Returns the first declaration with that name, or nullptr. "count" is declared in both sample
  // files, so only one of the two is reachable this way.
  TScriptItem* Item(TProject& p, const std::string& name) {
    for (TScriptItem* item : p.Declarations()) {
      if (item->Name() == name) return item;
    }
    return nullptr;
  }
  // The name is queued before CreateFolderAt because the tree asks for it through AskName, which
  // takes the front of the queue.
  TUserFolder* NewFolder(TTreeNode& at, const std::string& name) {
    ui_.names.push_back(name);
    return tree_.CreateFolderAt(at);
  }

  RecordingUi ui_;
  RecordingStarter starter_;
  TTree tree_;
  ScriptFolder dir_;
};

TEST_F(TreeTest, AddFileScansOncePerPath) {
  TProject& p = tree_.NewProject();
  EXPECT_EQ(&p, tree_.selected());
  const std::string a = dir_.Write("a.dde", kA);
  EXPECT_TRUE(p.AddFile(a, true));
  // Adding the same path again is refused and is not a file change, hence 2 changes for three
  // calls.
  EXPECT_FALSE(p.AddFile(a, true));
  EXPECT_TRUE(p.AddFile(dir_.Write("b.dde", kB), false));
  EXPECT_EQ(2, ui_.files_changed);
  // Only the first add passed true, and the selection ends on a.dde's file item.
  EXPECT_EQ(p.FileItems()[0], tree_.selected());
  EXPECT_TRUE(ui_.errors.empty());
  // Items in scan order until sorted; reserved names in bold.
  EXPECT_EQ(
      "Default\n"
      "  Action\n    main@(x) *\n    click@(y)\n"
      "  Function\n    function helper()\n    function Zed()\n    function alpha()\n"
      "  Var\n    int m_x *\n    int count\n    int count\n"
      "  File\n    a.dde\n    b.dde\n",
      Dump(tree_));
  // Sorting is one level per folder here, so the File folder is left as it was.
  for (TFolderItem* f : {&p.action(), &p.function(), &p.var()}) f->SortChildren(true);
  EXPECT_EQ(
      "Default\n"
      "  Action\n    click@(y)\n    main@(x) *\n"
      "  Function\n    function alpha()\n    function helper()\n    function Zed()\n"
      "  Var\n    int count\n    int count\n    int m_x *\n"
      "  File\n    a.dde\n    b.dde\n",
      Dump(tree_));

  std::string info;
  EXPECT_TRUE(Item(p, "helper")->InfoText(info));
  EXPECT_EQ("a.dde : 3", info);
  EXPECT_TRUE(p.FileItems()[0]->InfoText(info));
  EXPECT_EQ(a, info);
  EXPECT_FALSE(p.InfoText(info));
}

TEST_F(TreeTest, FilesSortByNameWhenAdded) {
  TProject& p = tree_.NewProject();
  // Added as b, C, a and listed ignoring case, so "C.aya" lands last.
  for (const char* name : {"b.dde", "C.aya", "a.dde"}) p.AddFile(dir_.Write(name, ""), false);
  EXPECT_EQ("Default\n  Action\n  Function\n  Var\n  File\n    a.dde\n    b.dde\n    C.aya\n", Dump(tree_));
}

TEST_F(TreeTest, ScanMessagesAreShownAndItemsKept) {
  TProject& p = tree_.NewProject();
  const std::string bad = dir_.Write("bad.dde", "int a;\nfunction f(x) y\nint b;");
  p.AddFile(bad, false);
  const std::string message = ScanErrorMessage(gteSyntax, bad, 2);
  ASSERT_EQ(1u, ui_.errors.size());
  EXPECT_EQ(message, ui_.errors[0]);
  EXPECT_EQ(message, ui_.status);
  EXPECT_EQ(message, p.last_message());
  const std::string gone = dir_.Path("gone.dde");
  // A missing file still gets an entry in the File folder, along with an open-failed message box.
  p.AddFile(gone, false);
  EXPECT_EQ(OpenFailedMessage(gone), ui_.errors.back());
  EXPECT_EQ("Default\n  Action\n  Function\n  Var\n    int a\n  File\n    bad.dde\n    gone.dde\n", Dump(tree_));
  p.AddFile(dir_.Write("ok.dde", "int c;"), false);
  // A clean scan clears the status line and shows no box, leaving the two earlier errors.
  EXPECT_EQ("", ui_.status);
  EXPECT_EQ(2u, ui_.errors.size());
}

TEST_F(TreeTest, DeclarationsGoToTheirAssignedFolder) {
  TProject& p = tree_.NewProject();
  TUserFolder* mine = NewFolder(p.function(), "Mine");
  ASSERT_NE(nullptr, mine);
  // A new folder is asked for with an empty initial name.
  EXPECT_EQ(std::string(texts::kNewFolderCaption) + "|" + texts::kNewFolderLabel + "|", ui_.asked.back());
  TUserFolder* deep = NewFolder(*mine, "Deep");
  TUserFolder* other = NewFolder(p.function(), "Other");
  // A name held by two folders goes to the first found depth first.
  deep->AddMember("helper");
  // "helper" is a member of both Deep and Other, and the scan places it in Deep, which is found
  // first through Mine. Members print in byte order, so Other shows "{alpha,helper}".
  other->AddMember("helper");
  other->AddMember("alpha");
  // A member on the category folder itself shows in its braces, but the matching items stay
  // directly in Var.
  p.var().AddMember("count");
  p.AddFile(dir_.Write("a.dde", kA), false);
  p.AddFile(dir_.Write("b.dde", kB), false);
  EXPECT_EQ(
      "Default\n"
      "  Action\n    main@(x) *\n    click@(y)\n"
      "  Function\n    Mine\n      Deep {helper}\n        function helper()\n"
      "    Other {alpha,helper}\n      function alpha()\n    function Zed()\n"
      "  Var {count}\n    int m_x *\n    int count\n    int count\n"
      "  File\n    a.dde\n    b.dde\n",
      Dump(tree_));
  // The folder dialog cancelled: nothing is created.
  EXPECT_EQ(nullptr, tree_.CreateFolderAt(p.function()));
  // The name queue is empty by now, so the cancelled dialog leaves Mine, Other and "function
  // Zed()" as the only children.
  EXPECT_EQ(3u, p.function().children().size());
}

TEST_F(TreeTest, FoldersSortBeforeDeclarations) {
  TProject& p = tree_.NewProject();
  // kB plus a "helper" function, so alpha, helper and Zed need sorting.
  p.AddFile(dir_.Write("b.dde", kB + std::string("function helper(){}\n")), false);
  NewFolder(p.function(), "zz");
  // Asked at a declaration, the folder is made in that declaration's parent, here Function.
  // Folders then list before declarations, both ignoring case.
  NewFolder(*Item(p, "alpha"), "AA");  // from an item up to its folder
  EXPECT_EQ("Function\n  AA\n  zz\n  function alpha()\n  function helper()\n  function Zed()\n",
            DumpNode(p.function()));
}

TEST_F(TreeTest, DragMovesDeclarationAndName) {
  TProject& p = tree_.NewProject();
  TUserFolder* mine = NewFolder(p.function(), "Mine");
  TUserFolder* other = NewFolder(p.function(), "Other");
  TUserFolder* vars = NewFolder(p.var(), "Vars");
  NewFolder(p.files(), "Loose");
  mine->AddMember("helper");
  p.AddFile(dir_.Write("a.dde", kA + std::string("function beta(){}\n")), false);
  TScriptItem* helper = Item(p, "helper");
  // The scan placed "helper" in Mine because of its membership.
  ASSERT_EQ(mine, helper->parent());

  TProject& second = tree_.NewProject();
  EXPECT_FALSE(TTree::CanDrop(*helper, *mine));              // its own folder
  EXPECT_FALSE(TTree::CanDrop(*helper, *vars));              // another category
  EXPECT_FALSE(TTree::CanDrop(*helper, p.files()));          // the File folder
  EXPECT_FALSE(TTree::CanDrop(*helper, second.function()));  // another project
  // MoveDeclaration refuses a target CanDrop refuses and leaves the item where it was.
  EXPECT_FALSE(tree_.MoveDeclaration(*helper, *vars));
  EXPECT_TRUE(TTree::CanDrop(*helper, p.function()));

  // A move rewrites membership too: the name leaves Mine and joins Other, and the moved item
  // becomes selected.
  EXPECT_TRUE(tree_.MoveDeclaration(*helper, *other));
  EXPECT_EQ(other, helper->parent());
  EXPECT_EQ(helper, tree_.selected());
  EXPECT_TRUE(mine->members().empty());
  EXPECT_EQ(1u, other->members().count("helper"));
  // Into the category folder itself, sorted one level there.
  TScriptItem* beta = Item(p, "beta");
  // Dropping on the category folder clears the old membership and sorts Function's direct
  // children, folders first, so beta comes before helper.
  EXPECT_TRUE(tree_.MoveDeclaration(*helper, p.function()));
  EXPECT_TRUE(other->members().empty());
  EXPECT_EQ("Mine,Other,function beta(),function helper(),", [&] {
    std::string s;
    for (const auto& c : p.function().children()) s += c->Text() + ",";
    return s;
  }());
  // The pointer check shows beta itself was moved into place, not replaced.
  EXPECT_EQ(beta, p.function().children()[2].get());
}

TEST_F(TreeTest, DeletingUserFolderMovesEverythingUp) {
  TProject& p = tree_.NewProject();
  TUserFolder* mine = NewFolder(p.function(), "Mine");
  TUserFolder* deep = NewFolder(*mine, "Deep");
  mine->AddMember("alpha");
  // A member with no matching declaration is still carried up when the folder is deleted.
  mine->AddMember("absent");
  deep->AddMember("Zed");
  p.AddFile(dir_.Write("b.dde", kB), false);

  ui_.confirm_answer = false;
  // Declining the confirmation changes nothing and returns false; the question is kDeleteFolder
  // filled with the folder's name.
  EXPECT_FALSE(mine->Delete(false));
  EXPECT_EQ(std::vector<std::string>{Fill(texts::kDeleteFolder, "Mine")}, ui_.questions);
  ui_.confirm_answer = true;
  EXPECT_TRUE(mine->Delete(false));
  // Deleting Mine moves its items, Deep's items and the members of both into Function, so its
  // braces now hold all three names, "absent" included.
  EXPECT_EQ("Function {Zed,absent,alpha}\n  function alpha()\n  function Zed()\n", DumpNode(p.function()));
}

TEST_F(TreeTest, DeletingFileRemovesItsDeclarationsEverywhere) {
  TProject& p = tree_.NewProject();
  TUserFolder* mine = NewFolder(p.action(), "Mine");
  mine->AddMember("click");
  p.AddFile(dir_.Write("a.dde", kA), false);
  p.AddFile(dir_.Write("b.dde", kB), false);
  TFileItem* a = p.FileItems()[0];
  // "click" comes from a.dde, so removing that file must also clear the selection.
  tree_.Select(*Item(p, "click"));
  ui_.confirm_answer = false;
  EXPECT_FALSE(a->Delete(false));
  EXPECT_EQ(Fill(texts::kDeleteFile, "a.dde"), ui_.questions.back());
  // All 5 declarations from a.dde and 3 from b.dde remain after the refusal.
  EXPECT_EQ(8u, p.Declarations().size());
  ui_.confirm_answer = true;
  EXPECT_TRUE(a->Delete(false));
  EXPECT_EQ(nullptr, tree_.selected());
  // Mine keeps its "click" membership though the item is gone, and only b.dde's "int count" stays.
  EXPECT_EQ(
      "Default\n  Action\n    Mine {click}\n  Function\n    function Zed()\n    function alpha()\n"
      "  Var\n    int count\n  File\n    b.dde\n",
      Dump(tree_));
  // Category folders refuse deletion.
  EXPECT_FALSE(p.action().Delete(false));  // category folders stay
}

TEST_F(TreeTest, ProjectsRenameAndDelete) {
  TProject& p = tree_.NewProject();
  TProject& q = tree_.NewProject();
  const std::string a = dir_.Write("a.dde", kA);
  p.AddFile(a, false);
  // The same path in two projects makes two file items, each with its own declarations.
  q.AddFile(a, false);  // each project keeps its own entry and items
  EXPECT_EQ(5u, p.Declarations().size());
  EXPECT_EQ(5u, q.Declarations().size());
  EXPECT_NE(p.Declarations()[0]->file(), q.Declarations()[0]->file());

  // Properties opens the rename dialog, which takes this queued non-ASCII name; the check below
  // expects the same bytes back as the project's text.
  ui_.names.push_back(std::string("\x8A\x4A\x94\xAD"));
  q.Properties();
  // The rename dialog starts from the current name, "Default".
  EXPECT_EQ(std::string(texts::kProjectCaption) + "|" + texts::kProjectLabel + "|Default", ui_.asked.back());
  EXPECT_EQ("\x8A\x4A\x94\xAD", q.Text());
  tree_.Select(*q.var().children()[0]);
  // Selecting any node inside q makes q the current project.
  EXPECT_EQ(&q, tree_.CurrentProject());

  ui_.confirm_answer = false;
  EXPECT_FALSE(q.Delete(false));
  EXPECT_EQ(Fill(texts::kDeleteProject, "\x8A\x4A\x94\xAD"), ui_.questions.back());
  ui_.confirm_answer = true;
  EXPECT_TRUE(q.Delete(false));
  EXPECT_EQ(1u, tree_.roots().size());
  // With q gone, the current project is cleared instead of moving to p.
  EXPECT_EQ(nullptr, tree_.CurrentProject());
}

TEST_F(TreeTest, RescanReplacesDeclarationsAndKeepsAssignments) {
  TProject& p = tree_.NewProject();
  TUserFolder* keep = NewFolder(p.var(), "Keep");
  keep->AddMember("count");
  const std::string a = dir_.Write("a.dde", kA);
  p.AddFile(a, false);
  dir_.Write("a.dde", "int count;\nint fresh;\nfunction f(x) y");
  const std::string message = p.RescanFile(*p.FileItems()[0]);
  EXPECT_EQ(ScanErrorMessage(gteSyntax, a, 3), message);
  EXPECT_EQ(message, ui_.status);
  EXPECT_TRUE(ui_.errors.empty());  // no message box for a rescan
  // "count" from the new text goes back into Keep, "fresh" sits directly in Var, and a.dde's other
  // old declarations are gone.
  EXPECT_EQ("Default\n  Action\n  Function\n  Var\n    Keep {count}\n      int count\n    int fresh\n  File\n    a.dde\n",
            Dump(tree_));
}

TEST_F(TreeTest, ActivateStartsTheEditor) {
  TProject& p = tree_.NewProject();
  const std::string a = dir_.Write("a.dde", kA);
  p.AddFile(a, false);
  tree_.editor().options = "-n%j %s";
  Item(p, "m_x")->Activate();
  p.FileItems()[0]->Activate();
  EXPECT_EQ((std::vector<std::string>{"notepad.exe -n4 " + QuoteSpaces(a), "notepad.exe -n0 " + QuoteSpaces(a)}),
            starter_.lines);
  // With the starter failing, the error box names the editor's path, here one containing a space.
  starter_.ok = false;
  tree_.editor().path = "C:\\My Tools\\ed.exe";
  Item(p, "m_x")->Activate();
  EXPECT_EQ(std::vector<std::string>{Fill(texts::kEditorFailed, "C:\\My Tools\\ed.exe")}, ui_.errors);
}

}  // namespace
}  // namespace sprigwell
