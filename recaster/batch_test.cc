/*
 * Tests the batch, drop and exit flows, the single-image conversion and the command line they rely
 * on, using recording runners and prompts in place of the converter and message boxes and real
 * temporary folder trees. Expected converter lines are rebuilt with the same short folder form the
 * code uses, so they hold wherever the tree lives. One test runs a drop and a batch from inside
 * the runner's hook to show each call keeps its own lists.
 */
#include "batch.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "collect.h"
#include "convert.h"
#include "failing_target.h"
#include "files.h"
#include "recaster_texts.h"
#include "settings.h"
#include "test_support.h"

namespace recaster {
namespace {

using testing::HookRunner;
using testing::Hpg;
using testing::Tree;

// "ファイル入力エラーが発生しました。"
const std::string kReadError =
    "\x83t\x83@\x83" "C\x83\x8B\x93\xFC\x97\xCD\x83G\x83\x89\x81[\x82\xAA\x94\xAD\x90\xB6\x82\xB5\x82\xDC\x82\xB5"
    "\x82\xBD\x81" "B";

// One entry of the drop message's list, the quoted path and a CR, built as ConvertDropped builds
// it.
std::string Quoted(const std::string& path) { return text::kOpenQuote + path + text::kCloseQuote + "\r"; }

// The line the converter must get for a file of `folder` (which ends in a separator).
std::string Line(const std::string& folder, const std::string& name, int x, int y) {
  // The folder goes through the same short-path form the converter line gets, so expected lines
  // match wherever the tree lives.
  const std::string dir = imagekit::ShortPathOf(folder);
  return "GILDCAST.EXE " + dir + name + " -lb -o" + dir + " " + std::to_string(x) + " " + std::to_string(y);
}

// Records SetBusy calls as "busy" and "idle" in order, the last progress text and how many
// progress calls came; ending, when set, decides Ending.
class RecordingView : public BatchView {
 public:
  void SetBusy(bool busy) override { events.push_back(busy ? "busy" : "idle"); }
  void ShowProgress(size_t done, size_t total) override {
    last_progress = ProgressText(done, total);
    ++progress_calls;
  }
  // An unset ending converts to false, so the view then never reports an end.
  bool Ending() const override { return ending && ending(); }
  std::vector<std::string> events;
  std::string last_progress;
  size_t progress_calls = 0;
  std::function<bool()> ending;
};

// A path with spaces goes in unquoted, and a negative offset keeps its sign.
TEST(Command, BuiltAsWrittenWithNothingQuoted) {
  EXPECT_EQ(BatchConverterCommand("C:\\IMG\\PIC.HPG", "C:\\IMG\\", 12, 34),
            "GILDCAST.EXE C:\\IMG\\PIC.HPG -lb -oC:\\IMG\\ 12 34");
  EXPECT_EQ(BatchConverterCommand("C:\\MY DIR\\a b.png", "C:\\MY DIR\\", 0, -5),
            "GILDCAST.EXE C:\\MY DIR\\a b.png -lb -oC:\\MY DIR\\ 0 -5");
  EXPECT_EQ(ProgressText(3, 10), std::string(text::kBusy) + " (3 / 10)");
}

TEST(ConvertImage, RunsTheConverterOrSkips) {
  Tree tree;
  tree.Put("pic.hpg", Hpg(12, 34));
  tree.Put("Big Offset.Hpg", Hpg(300, 32767));
  tree.Put("photo.jpeg", "x");
  tree.Put("a.BMP", "x");
  // A header whose first two bytes are wrong is skipped without a run and without a message.
  tree.Put("wrong.hpg", "XP" + Hpg(1, 2).substr(2));
  tree.Put("short.hpg", "H");  // shorter than its header: read as far as it goes
  tree.Put("old.gao", "x");
  tree.Put("anim.gif", "x");
  // A folder with an image name is skipped like a missing file.
  tree.Folder("dir.png");
  // status is 0 for a converted file and kSkipped otherwise; a file with a header gets its
  // offsets, other images get 0 0.
  struct {
    std::string name;
    int status;
    std::string line;  // empty: no converter run
  } cases[] = {
      {"pic.hpg", 0, Line(tree.Path(), "pic.hpg", 12, 34)},
      {"Big Offset.Hpg", 0, Line(tree.Path(), "Big Offset.Hpg", 300, 32767)},
      {"photo.jpeg", 0, Line(tree.Path(), "photo.jpeg", 0, 0)},
      {"a.BMP", 0, Line(tree.Path(), "a.BMP", 0, 0)},
      {"short.hpg", 0, Line(tree.Path(), "short.hpg", 0, 0)},
      {"wrong.hpg", kSkipped, ""},
      {"old.gao", kSkipped, ""},
      {"anim.gif", kSkipped, ""},
      {"dir.png", kSkipped, ""},
      {"missing.png", kSkipped, ""},
  };
  for (const auto& c : cases) {
    // A fresh runner and prompt per case, so each records a single call.
    imagekit::RecordingRunner runner;
    kit::RecordingPrompt prompt;
    EXPECT_EQ(ConvertImage(tree.Path(c.name), runner, prompt), c.status) << c.name;
    EXPECT_EQ(runner.commands, c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
    EXPECT_TRUE(prompt.shown.empty()) << c.name;
  }
  imagekit::RecordingRunner runner;
  kit::RecordingPrompt prompt;
  // An empty path is skipped before anything runs.
  EXPECT_EQ(ConvertImage("", runner, prompt), kSkipped);
  EXPECT_TRUE(runner.commands.empty());
}

// An offset byte of 0x80 or more is a read error: told, then the file is skipped.
TEST(ConvertImage, UnreadableOffsetIsToldFirst) {
  Tree tree;
  const std::string path = tree.Put("bad.hpg", Hpg(0, 0x8000));
  imagekit::RecordingRunner runner;
  kit::RecordingPrompt prompt;
  EXPECT_EQ(ConvertImage(path, runner, prompt), kSkipped);
  EXPECT_TRUE(runner.commands.empty());
  ASSERT_EQ(prompt.shown.size(), 1u);
  // Only the start is compared, so the message may go on after the read error text.
  EXPECT_EQ(prompt.shown[0].text.substr(0, kReadError.size()), kReadError);
}

// The old GAO (upper-cased base name) is out of the converter's way while it
// runs and comes back when the converter makes no new one.
TEST(ConvertImage, KeepsTheOldGaoUntilANewOneComes) {
  const struct {
    const char* converter_writes;  // nullptr: no GAO made
    const char* want;
  } cases[] = {{"new", "new"}, {nullptr, "old"}};
  for (const auto& c : cases) {
    Tree tree;
    const std::string path = tree.Put("pic.hpg", Hpg(1, 2));
    const std::string old_gao = tree.Put("PIC.GAO", "old");
    tree.Put("PIC2.GAO", "other");
    HookRunner runner;
    bool existed = true;
    // The hook runs in place of the converter: it notes whether the old GAO was still there, then
    // writes a new one when the case says so.
    runner.hook = [&](const std::string&) {
      existed = std::filesystem::exists(old_gao);
      if (c.converter_writes) tree.Put("PIC.GAO", c.converter_writes);
    };
    kit::RecordingPrompt prompt;
    ASSERT_EQ(ConvertImage(path, runner, prompt), 0);
    ASSERT_EQ(runner.commands.size(), 1u);
    EXPECT_FALSE(existed);
    EXPECT_EQ(imagekit::testing::ReadAll(old_gao), c.want);
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(tree.Top())) names.insert(e.path().filename().string());
    // No moved-aside copy is left behind and PIC2.GAO is untouched: exactly the three original
    // names remain.
    EXPECT_EQ(names, (std::set<std::string>{"PIC.GAO", "PIC2.GAO", "pic.hpg"}));
  }
}

// An old GAO that cannot be moved aside (read-only, held open) is left alone and
// the converter is not run on it.
TEST(ConvertImage, LeavesAGaoThatCannotBeReplacedAlone) {
  for (const kit::testing::WriteFailure failure : kit::testing::PlatformWriteFailures()) {
    if (failure != kit::testing::WriteFailure::kReadOnly && failure != kit::testing::WriteFailure::kHeldOpen) continue;
    SCOPED_TRACE(kit::testing::WriteFailureName(failure));
    kit::testing::FailingTarget target(failure, "PIC.GAO", "old", {{"pic.hpg", Hpg(1, 2)}}, true);
    // A failure the platform or the fixture cannot set up is passed over.
    if (!target.Made()) continue;
    const std::string before = target.Listing();
    target.Fail();
    HookRunner runner;
    kit::RecordingPrompt prompt;
    EXPECT_EQ(ConvertImage(target.folder() + "pic.hpg", runner, prompt), kSkipped);
    EXPECT_TRUE(runner.commands.empty());
    // Skipping leaves the folder listing as it was before.
    EXPECT_EQ(target.Listing(), before);
  }
}

TEST(Batch, ConvertsEveryKindBreadthFirstAndTellsTheEnd) {
  Tree tree;
  tree.Put("top.hpg", Hpg(5, 6));
  tree.Put("sub/mid.png");
  tree.Put("sub/deeper/low.JPEG");
  tree.Put("sub/deeper/deepest/bottom.jpg");
  tree.Put("other/side.bmp");
  tree.Put("other/skip.gif");
  tree.Put("other/wrong.hpg", "no header");

  std::string folder = tree.Top();
  std::string rewritten = folder;
  // CollectImages rewrites its folder argument, so it gets a copy; its list order is the order the
  // batch must follow.
  ImageLists lists;
  ASSERT_EQ(CollectImages(&rewritten, 0, &lists), 0);

  HookRunner runner;
  kit::RecordingPrompt prompt;
  RecordingView view;
  RunBatch(&folder, 0, runner, prompt, view);

  std::vector<std::string> want;
  for (const std::string& file : lists.files) {
    const std::string name = file.substr(file.find_last_of("\\/") + 1);
    const std::string dir = file.substr(0, file.size() - name.size());
    // top.hpg carries offsets 5 6, wrong.hpg gets no run and the others run with 0 0;
    // other/skip.gif is not collected, leaving six files and five commands.
    if (name == "top.hpg") want.push_back(Line(dir, name, 5, 6));
    else if (name != "wrong.hpg") want.push_back(Line(dir, name, 0, 0));
  }
  ASSERT_EQ(want.size(), 5u);
  EXPECT_EQ(runner.commands, want);
  EXPECT_EQ(runner.commands.front(), Line(tree.Path(), "top.hpg", 5, 6));
  // The top file first and the deepest last shows the tree is walked breadth first.
  EXPECT_EQ(runner.commands.back(), Line(tree.Path("sub/deeper/deepest/"), "bottom.jpg", 0, 0));
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{text::kBatchDone});
  EXPECT_EQ(view.events, (std::vector<std::string>{"busy", "idle"}));
  EXPECT_EQ(view.progress_calls, 7u);  // 0 of 6, then after each
  EXPECT_EQ(view.last_progress, ProgressText(6, 6));
  EXPECT_EQ(folder, tree.Path());  // as the batch rewrote it
}

TEST(Batch, RefusalsAreToldAndTheControlsComeBack) {
  Tree tree;
  tree.Put("gifs/a.gif");
  tree.Put("gifs/deep/b.GIF");
  tree.Put("jpegs/c.png");
  tree.Put("jpegs/d.jpg");
  tree.Put("jpegs/e.JPEG");
  // A missing folder and the bare name "x" are both told as no folder; kind 2 finds nothing in the
  // jpegs folder while kind 4 finds two of its three files.
  struct {
    std::string folder;
    int kind;
    std::string message;
    size_t commands;
  } cases[] = {
      {tree.Path("missing"), 0, text::kNoFolder, 0},
      {"x", 0, text::kNoFolder, 0},
      {tree.Path("gifs"), 0, text::kNothingToConvert, 0},
      {tree.Path("jpegs"), 2, text::kNothingToConvert, 0},
      {tree.Path("jpegs"), 4, text::kBatchDone, 2},
  };
  for (const auto& c : cases) {
    std::string folder = c.folder;
    imagekit::RecordingRunner runner;
    kit::RecordingPrompt prompt;
    RecordingView view;
    RunBatch(&folder, c.kind, runner, prompt, view);
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{c.message}) << c.folder;
    EXPECT_EQ(runner.commands.size(), c.commands) << c.folder;
    // Busy and idle come in that order even when the batch is refused.
    EXPECT_EQ(view.events, (std::vector<std::string>{"busy", "idle"}));
  }
}

TEST(Batch, StopsWhenTheProgramEnds) {
  Tree tree;
  for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) tree.Put(name);
  std::string folder = tree.Top();
  imagekit::RecordingRunner runner;
  kit::RecordingPrompt prompt;
  RecordingView view;
  // Ending turns true once two commands have run; it is asked after each conversion, so the third
  // never starts.
  view.ending = [&] { return runner.commands.size() == 2; };
  RunBatch(&folder, 0, runner, prompt, view);
  EXPECT_EQ(runner.commands.size(), 2u);
  // An ended batch tells nothing, not even that it is done.
  EXPECT_TRUE(prompt.shown.empty());
}

// Far more images than the old fixed lists held: every one is converted.
TEST(Batch, TenThousandFiftyImagesAllConverted) {
  Tree tree;
  const size_t kImages = 10050;
  // Spread over folders: one huge folder is slow to search under Wine.
  for (size_t i = 0; i < kImages; ++i) tree.Put("f" + std::to_string(i % 101) + "/" + std::to_string(i) + ".bmp");
  std::string folder = tree.Top();
  imagekit::RecordingRunner runner;
  kit::RecordingPrompt prompt;
  RecordingView view;
  RunBatch(&folder, 2, runner, prompt, view);
  EXPECT_EQ(runner.commands.size(), kImages);
  // All commands are distinct, so no file is converted twice.
  EXPECT_EQ(std::set<std::string>(runner.commands.begin(), runner.commands.end()).size(), kImages);
  EXPECT_EQ(view.last_progress, ProgressText(kImages, kImages));
  EXPECT_EQ(prompt.Texts(), std::vector<std::string>{text::kBatchDone});
}

TEST(Drop, ListsWhatWasConvertedInDropOrder) {
  Tree tree;
  const std::string hpg = tree.Put("b.hpg", Hpg(7, 8));
  const std::string png = tree.Put("a.PNG");
  const std::string gif = tree.Put("c.gif");
  const std::string jpeg = tree.Put("d.jpeg");
  tree.Folder("folder.png");
  const std::string folder = tree.Path("folder.png");
  // Only converted files are listed, in drop order: the gif, the folder named like a PNG and a
  // vanished file are left out, and a drop with none converted is told so.
  struct {
    std::vector<std::string> files;
    std::string message;
    size_t commands;
  } cases[] = {
      {{hpg}, std::string(text::kDropDone) + "\r" + Quoted(hpg), 1},
      {{jpeg, gif, hpg, png},
       std::string(text::kDropDone) + "\r" + Quoted(jpeg) + Quoted(hpg) + Quoted(png), 3},
      {{gif}, text::kDropNothing, 0},
      {{folder}, text::kDropNothing, 0},
      {{gif, tree.Path("gone.png")}, text::kDropNothing, 0},
  };
  for (const auto& c : cases) {
    imagekit::RecordingRunner runner;
    kit::RecordingPrompt prompt;
    RecordingView view;
    ConvertDropped(c.files, runner, prompt, view);
    EXPECT_EQ(prompt.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(runner.commands.size(), c.commands);
    EXPECT_TRUE(view.events.empty());  // a drop disables nothing
  }
  imagekit::RecordingRunner runner;
  kit::RecordingPrompt prompt;
  RecordingView view;
  ConvertDropped({hpg}, runner, prompt, view);
  // The HPG's offsets 7 8 reach its converter line.
  EXPECT_EQ(runner.commands, std::vector<std::string>{Line(tree.Path(), "b.hpg", 7, 8)});
}

// A drop and a batch arriving inside the converter's wait of a first drop run
// whole, and the first drop goes on with its own list afterwards.
TEST(Drop, NestedDropAndBatchKeepTheirOwnLists) {
  Tree tree;
  const std::string first = tree.Put("drop1/a.png"), second = tree.Put("drop1/b.png");
  const std::string inner = tree.Put("drop2/c.png");
  tree.Put("batch/d.bmp");
  tree.Put("batch/e.bmp");
  std::string folder = tree.Path("batch");
  HookRunner runner;
  kit::RecordingPrompt prompt;
  RecordingView view;
  bool nested = false;
  // On the first converter run only, a second drop and a whole batch run inside the hook before
  // the first drop goes on.
  runner.hook = [&](const std::string&) {
    // Without the flag the nested flows' own converter runs would nest again.
    if (nested) return;
    nested = true;
    ConvertDropped({inner}, runner, prompt, view);
    RunBatch(&folder, 0, runner, prompt, view);
  };
  ConvertDropped({first, second}, runner, prompt, view);
  // Expected order: a, then c from the inner drop, then the batch's two files, then b.
  ASSERT_EQ(runner.commands.size(), 5u);
  EXPECT_EQ(runner.commands[0], Line(tree.Path("drop1/"), "a.png", 0, 0));
  EXPECT_EQ(runner.commands[1], Line(tree.Path("drop2/"), "c.png", 0, 0));
  EXPECT_EQ(runner.commands[4], Line(tree.Path("drop1/"), "b.png", 0, 0));
  // Messages come in the order the flows finish: the inner drop, the batch, then the outer drop
  // listing both its files.
  EXPECT_EQ(prompt.Texts(), (std::vector<std::string>{std::string(text::kDropDone) + "\r" + Quoted(inner),
                                                      text::kBatchDone,
                                                      std::string(text::kDropDone) + "\r" + Quoted(first) +
                                                          Quoted(second)}));
}

TEST(Exit, AsksYesNoWithNoAsDefault) {
  // Each answer is queued once, and the box is checked for both.
  for (auto answer : {kit::Answer::kYes, kit::Answer::kNo}) {
    kit::RecordingPrompt prompt;
    prompt.answers.push_back(answer);
    EXPECT_EQ(ConfirmExit(prompt), answer == kit::Answer::kYes);
    ASSERT_EQ(prompt.shown.size(), 1u);
    const kit::Box& box = prompt.shown[0];
    EXPECT_EQ(box.text, text::kAskExit);
    EXPECT_EQ(box.title, text::kAskExitTitle);
    EXPECT_EQ(box.buttons, kit::Buttons::kYesNo);
    EXPECT_EQ(box.icon, kit::Icon::kQuestion);
    EXPECT_TRUE(box.second_default);
  }
}

// After a batch the saved folder is the one the batch rewrote.
TEST(Exit, SavesTheFolderAsTheBatchLeftIt) {
  Tree program;
  program.Put("images/a.png");
  // The folder is given with a trailing '/'; the saved line holds it as the batch rewrote it,
  // ended by CR LF.
  std::string folder = program.Path("images") + "/";
  imagekit::RecordingRunner runner;
  kit::RecordingPrompt prompt;
  RecordingView view;
  RunBatch(&folder, 0, runner, prompt, view);
  ASSERT_EQ(SaveSettings(program.Top(), folder, prompt), 0);
  EXPECT_EQ(imagekit::testing::ReadAll(SettingsPath(program.Top())), "Path=" + program.Path("images/") + "\r\n");
}

}  // namespace
}  // namespace recaster
