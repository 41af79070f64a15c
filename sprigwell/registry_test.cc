// The settings in the real registry (under Wine): layout after a save, a load of
// a key written by hand, and a round trip through a restart.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>

#include "persist.h"
#include "tree_dump.h"

namespace sprigwell {
namespace {

using testing::Dump;
using testing::RecordingUi;
using testing::ScriptFolder;

// The name of the test settings key, relative to kSettingsBase, so that tests do not touch the
// program's own key.
const std::string kKey = "sprigwell-test";
const std::string kFull = std::string(kSettingsBase) + "\\" + kKey;

// Compares names without regard to case, giving a fixed order for the dumps whatever order the
// registry enumerates them in.
bool Less(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) < 0; }

// The key as the registry holds it, with value types, names sorted.
void RawDump(HKEY parent, const std::string& name, int depth, std::string& out) {
  HKEY key;
  // A key that cannot be opened prints "(missing)", which the tests use to show that a staging key
  // is gone.
  if (RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    out += "(missing)\n";
    return;
  }
  const std::string pad(depth * 2, ' ');
  std::vector<std::string> values;
  for (DWORD i = 0;; ++i) {
    char vname[1024];
    BYTE data[1024];
    DWORD nlen = sizeof vname, dlen = sizeof data, type = 0;
    if (RegEnumValueA(key, i, vname, &nlen, nullptr, &type, data, &dlen) != ERROR_SUCCESS) break;
    // An empty value name is the key's default value and prints as "@".
    std::string line = std::string(vname, nlen).empty() ? "@" : std::string(vname, nlen);
    // The size of a REG_SZ includes its closing NUL, which is dropped.
    if (type == REG_SZ) line += "=sz:\"" + std::string(reinterpret_cast<char*>(data), dlen ? dlen - 1 : 0) + "\"";
    else if (type == REG_DWORD) line += "=dword:" + std::to_string(*reinterpret_cast<DWORD*>(data));
    else line += "=type" + std::to_string(type);
    values.push_back(line);
  }
  std::sort(values.begin(), values.end(), Less);
  for (const std::string& v : values) out += pad + v + "\n";
  std::vector<std::string> subs;
  for (DWORD i = 0;; ++i) {
    char sub[256];
    DWORD len = sizeof sub;
    // The loop ends at the first failing index, which includes the normal end of the list.
    if (RegEnumKeyExA(key, i, sub, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    subs.emplace_back(sub, len);
  }
  std::sort(subs.begin(), subs.end(), Less);
  for (const std::string& s : subs) {
    out += pad + "[" + s + "]\n";
    // Opens each subkey relative to the key that is already open.
    RawDump(key, s, depth + 1, out);
  }
  RegCloseKey(key);
}

std::string RawDump(const std::string& path) {
  std::string out;
  RawDump(HKEY_CURRENT_USER, path, 0, out);
  return out;
}

// key is appended to kFull, so "\\Sub" names a subkey and ".new" names the sibling staging key.
// The size includes the closing NUL.
void SetSz(const std::string& key, const char* name, const std::string& value) {
  HKEY k;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, (kFull + key).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                           &k, nullptr));
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          static_cast<DWORD>(value.size() + 1)));
  RegCloseKey(k);
}

void SetDw(const std::string& key, const char* name, DWORD value) {
  HKEY k;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, (kFull + key).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                           &k, nullptr));
  ASSERT_EQ(ERROR_SUCCESS, RegSetValueExA(k, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value));
  RegCloseKey(k);
}

// Takes every right on a key away (an empty access list), or gives them back.
bool LockKey(const std::string& path, bool locked) {
  HKEY k;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, WRITE_DAC, &k) != ERROR_SUCCESS) return false;
  SECURITY_DESCRIPTOR sd;
  ACL empty;
  const bool ok = InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION) &&
                  InitializeAcl(&empty, sizeof empty, ACL_REVISION) &&
                  SetSecurityDescriptorDacl(&sd, TRUE, locked ? &empty : nullptr, FALSE) &&
                  RegSetKeySecurity(k, DACL_SECURITY_INFORMATION, &sd) == ERROR_SUCCESS;
  RegCloseKey(k);
  return ok;
}

class RegistryTest : public ::testing::Test {
 protected:
  // Each test starts with no settings key. DeleteKey must succeed even when the key is absent.
  void SetUp() override { ASSERT_TRUE(store_->DeleteKey(kKey)); }
  void TearDown() override {
    store_->DeleteKey(kKey);
    // A test may leave a staging key behind, so it is removed as well.
    store_->DeleteKey(StagingKey(kKey));
  }
  std::unique_ptr<TSettingsStore> store_ = OpenRegistryStore(kSettingsBase);
  ScriptFolder dir_;
  const std::string a_ = dir_.Write("a.dde", "function open(){}\nfunction draw(){}\nint score;\naction go@(){}\n");
};

TEST_F(RegistryTest, SettingsKeyName) {
  EXPECT_STREQ("Software\\Quenby\\Lumet", kSettingsBase);
  EXPECT_STREQ("sprigwell", kSettingsKey);
}

TEST_F(RegistryTest, SaveWritesExactlyTheLayout) {
  RecordingUi ui;
  TTree tree(ui, TReservedNames{});
  // The name is a double-byte string and must round-trip byte for byte.
  TProject& p = tree.NewProject("\x8E\xE5\x90\x6C\x8C\xF6");  // a Japanese project name
  TUserFolder& menu = p.function().CreateUserFolder("Menu");
  menu.AddMember("open");
  menu.CreateUserFolder("\x89\xE6\x96\xCA").AddMember("draw");
  p.action().AddMember("go");
  p.AddFile(a_, false);
  tree.NewProject();
  // Width and height are unset, so no Width or Height values are written.
  TSettings settings{"", "op", TWindowPlacement{10, 20, std::nullopt, std::nullopt}};
  ASSERT_TRUE(SaveAll(*store_, tree, settings, kKey));
  // Names and paths are stored as REG_SZ and counts as REG_DWORD. A project with no files still
  // gets a Files key with FileCount 0.
  EXPECT_EQ(
      "BkImage=sz:\"\"\n"
      "Editer=sz:\"notepad.exe\"\n"
      "EditerOpt=sz:\"%s\"\n"
      "Find=sz:\"op\"\n"
      "[MainWnd]\n"
      "  PosX=dword:10\n"
      "  PosY=dword:20\n"
      "[Projects]\n"
      "  ProjectCount=dword:2\n"
      "  [0]\n"
      "    @=sz:\"\x8E\xE5\x90\x6C\x8C\xF6\"\n"
      "    [Files]\n"
      "      0=sz:\"" + a_ + "\"\n"
      "      FileCount=dword:1\n"
      "    [FolderData]\n"
      "      [Action]\n"
      "        go=sz:\"\"\n"
      "      [Function]\n"
      "        [Menu]\n"
      "          open=sz:\"\"\n"
      "          [\x89\xE6\x96\xCA]\n"
      "            draw=sz:\"\"\n"
      "      [Var]\n"
      "  [1]\n"
      "    @=sz:\"Default\"\n"
      "    [Files]\n"
      "      FileCount=dword:0\n"
      "    [FolderData]\n"
      "      [Action]\n"
      "      [Function]\n"
      "      [Var]\n",
      RawDump(kFull));
  // After a successful save, the staging key beside the settings key is gone.
  EXPECT_EQ("(missing)\n", RawDump(kFull + ".new"));

  // A restart brings back projects, files, user folders and assignments.
  for (TFolderItem* f : {&p.action(), &p.function(), &p.var()}) f->SortChildren(true);
  RecordingUi ui2;
  TTree loaded(ui2, TReservedNames{});
  TSettings s2;
  LoadAll(*store_, loaded, s2, kKey);
  EXPECT_EQ(Dump(tree), Dump(loaded));
  EXPECT_EQ("op", s2.find);
  EXPECT_EQ(10, s2.window.x.value_or(-1));
  EXPECT_FALSE(s2.window.width);
}

TEST_F(RegistryTest, LoadsAHandMadeKey) {
  SetSz("", "Editer", "C:\\Program Files\\ed.exe");
  SetSz("", "EditerOpt", "/j%j %s");
  SetDw("\\MainWnd", "Width", 500);
  SetDw("\\MainWnd", "Height", 320);
  SetDw("\\Projects", "ProjectCount", 1);
  SetSz("\\Projects\\0\\Files", "0", a_);
  SetDw("\\Projects\\0\\Files", "FileCount", 1);
  // No ProjectCount is needed for the folder: the Mine folder under Function claims draw, and a
  // value set directly on the Var key becomes an assignment of Var itself.
  SetSz("\\Projects\\0\\FolderData\\Function\\Mine", "draw", "");
  SetSz("\\Projects\\0\\FolderData\\Var", "score", "");
  RecordingUi ui;
  TTree tree(ui, TReservedNames{});
  TSettings settings;
  LoadAll(*store_, tree, settings, kKey);
  // go@() still appears under Action because the file scan finds it, even though no folder data
  // names it.
  EXPECT_EQ(
      "Default\n"
      "  Action\n    go@()\n"
      "  Function\n    Mine {draw}\n      function draw()\n    function open()\n"
      "  Var {score}\n    int score\n"
      "  File\n    a.dde\n",
      Dump(tree));
  EXPECT_EQ("C:\\Program Files\\ed.exe", tree.editor().path);
  EXPECT_EQ("/j%j %s", tree.editor().options);
  EXPECT_EQ(500u, settings.window.width.value_or(0));
  // PosX is absent, so x stays unset.
  EXPECT_FALSE(settings.window.x);
  EXPECT_TRUE(ui.errors.empty());
}

TEST_F(RegistryTest, CompleteStagingKeyIsFinishedAtLoad) {
  // A save cut after its staging key was complete: the old key is half deleted.
  SetSz("", "Editer", "old.exe");
  SetSz(".new", "Editer", "new.exe");
  // The mark makes the staging key count as complete, so the load uses it in place of the old key.
  SetDw(".new", kCompleteMark, 1);
  RecordingUi ui;
  TTree tree(ui, TReservedNames{});
  TSettings settings;
  LoadAll(*store_, tree, settings, kKey);
  EXPECT_EQ("new.exe", tree.editor().path);
  EXPECT_EQ("(missing)\n", RawDump(kFull + ".new"));
  // The old key is replaced as a whole, and the completion mark is not carried into it.
  EXPECT_EQ("Editer=sz:\"new.exe\"\n", RawDump(kFull));
}

// A subkey of the old settings that may not be deleted stops the save half-way
// through deleting the old key. Loads then give the new tree from the complete
// staging key, and the first load after the key is freed finishes the save.
TEST_F(RegistryTest, SaveCutHalfWayByAKeyThatCannotBeDeleted) {
  RecordingUi ui;
  TTree old_tree(ui, TReservedNames{});
  old_tree.NewProject("Old").AddFile(a_, false);
  TTree new_tree(ui, TReservedNames{});
  new_tree.NewProject("New").AddFile(a_, false);
  new_tree.NewProject("Second");
  // Each load uses a fresh tree. A load can also finish or clear the staging key.
  const auto loaded = [&](const std::string& key) {
    RecordingUi load_ui;
    TTree tree(load_ui, TReservedNames{});
    TSettings settings;
    LoadAll(*store_, tree, settings, key);
    return Dump(tree);
  };
  // Saving new_tree under a separate key gives the dump to expect, and that key is deleted again
  // before the real test.
  const std::string reference = kKey + "-new";
  ASSERT_TRUE(SaveAll(*store_, new_tree, TSettings{}, reference));
  const std::string new_dump = loaded(reference);
  store_->DeleteKey(reference);
  ASSERT_TRUE(SaveAll(*store_, old_tree, TSettings{}, kKey));

  const std::string locked = kFull + "\\Projects\\0\\FolderData";
  ASSERT_TRUE(LockKey(locked, true));
  // Unlock gives the rights back even when an assertion ends the test early, so that TearDown can
  // delete the key.
  struct Unlock {
    std::string path;
    ~Unlock() { LockKey(path, false); }
  } unlock{locked};
  HKEY probe;
  // If the key can still be opened for writing, the lock has no effect and the test cannot run.
  if (RegOpenKeyExA(HKEY_CURRENT_USER, locked.c_str(), 0, KEY_WRITE, &probe) == ERROR_SUCCESS) {
    RegCloseKey(probe);
    GTEST_SKIP() << "this registry does not hold to the rights of its keys";
  }

  // The save fails part way through deleting the old key, but its staging key is already written.
  EXPECT_FALSE(SaveAll(*store_, new_tree, TSettings{}, kKey));
  EXPECT_NE("(missing)\n", RawDump(kFull + ".new"));
  // While the key stays locked, each load still gives the new tree from the complete staging key.
  EXPECT_EQ(new_dump, loaded(kKey));
  EXPECT_EQ(new_dump, loaded(kKey));
  ASSERT_TRUE(LockKey(locked, false));
  // The first load after the unlock finishes the save and removes the staging key.
  EXPECT_EQ(new_dump, loaded(kKey));
  EXPECT_EQ("(missing)\n", RawDump(kFull + ".new"));
  EXPECT_EQ(new_dump, loaded(kKey));
}

}  // namespace
}  // namespace sprigwell
