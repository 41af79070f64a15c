/*
 * Loads and saves the browser state in a settings store: window placement, editor settings, and
 * each project's files and folder tree, as numbered subkeys and values. WriteAll fills a staging
 * key, and a DWORD mark of 1 declares it complete. Commit then deletes the live key and copies the
 * staging key over it, leaving out the mark. LoadAll first settles any staging key left by an
 * interrupted save. It then reads from the live key, or straight from the staging key when
 * committing fails.
 */
#include "persist.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace sprigwell {
namespace {

// Strings longer than 259 bytes are treated as absent, so a 260-byte editor path falls back to the
// default.
constexpr std::size_t kMaxString = 259;  // fixed 260-byte buffers

std::optional<std::string> ShortString(TSettingsStore& store, const std::string& key, const std::string& name) {
  std::optional<std::string> text = store.GetString(key, name);
  if (text && text->size() > kMaxString) return std::nullopt;
  return text;
}

// "0", "1", ... as "%d" writes them: no sign, no leading zero.
std::optional<std::uint32_t> IndexOf(const std::string& name) {
  // More than 10 digits cannot fit 32 bits. Leading zeros are refused, so "01" is not index 1 and
  // each index has one spelling.
  if (name.empty() || name.size() > 10 || (name.size() > 1 && name[0] == '0')) return std::nullopt;
  std::uint64_t n = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
  }
  // Ten digits can still overflow: "9999999999" is refused here.
  if (n > 0xFFFFFFFFu) return std::nullopt;
  return static_cast<std::uint32_t>(n);
}

// The numbered names below `count`, in number order. Going by the names that
// exist keeps a huge count from turning into billions of lookups.
std::vector<std::pair<std::uint32_t, std::string>> Numbered(const std::vector<std::string>& names, std::uint32_t count) {
  std::vector<std::pair<std::uint32_t, std::string>> out;
  for (const std::string& name : names) {
    // Names at or above the count are ignored, and gaps in the numbering are allowed.
    if (auto i = IndexOf(name); i && *i < count) out.emplace_back(*i, name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

void LoadProject(TSettingsStore& store, TTree& tree, const std::string& key) {
  // The project key's unnamed value holds the project name. When it is missing or too long, the
  // name is "Default".
  const std::string name = ShortString(store, key, "").value_or("Default");
  TProject& project = tree.NewProject(name, false);
  const std::string folder_data = SubkeyPath(key, "FolderData");
  for (TFolderItem* category : {&project.action(), &project.function(), &project.var()}) {
    category->Load(store, folder_data);
  }
  const std::string files = SubkeyPath(key, "Files");
  std::vector<std::string> names;
  for (const auto& v : store.Values(files)) names.push_back(v.name);
  // Only values named "0" up to FileCount-1 are read, in number order. FileCount itself fails
  // IndexOf.
  for (const auto& [index, value] : Numbered(names, store.GetDword(files, "FileCount").value_or(0))) {
    if (auto path = store.GetString(files, value)) project.AddFile(*path, false);
  }
  // Sorting runs once, after all folders and files are in place.
  for (TFolderItem* category : {&project.action(), &project.function(), &project.var()}) category->SortChildren(true);
  tree.ui().NodeExpanded(project);
}

bool WriteProject(TSettingsStore& store, TProject& project, const std::string& key) {
  if (!store.CreateKey(key) || !store.SetString(key, "", project.name())) return false;
  const std::string files = SubkeyPath(key, "Files");
  if (!store.CreateKey(files)) return false;
  std::uint32_t count = 0;
  for (TFileItem* file : project.FileItems()) {
    // Files are numbered again from 0 in their current order, matching the FileCount written
    // below.
    if (!store.SetString(files, std::to_string(count++), file->path())) return false;
  }
  if (!store.SetDword(files, "FileCount", count)) return false;
  const std::string folder_data = SubkeyPath(key, "FolderData");
  if (!store.CreateKey(folder_data)) return false;
  for (TFolderItem* category : {&project.action(), &project.function(), &project.var()}) {
    if (!category->Save(store, folder_data)) return false;
  }
  return true;
}

bool WriteAll(TSettingsStore& store, const TTree& tree, const TSettings& settings, const std::string& root) {
  const std::string wnd = SubkeyPath(root, "MainWnd");
  if (!store.CreateKey(root) || !store.CreateKey(wnd)) return false;
  const TWindowPlacement& w = settings.window;
  // A missing position is stored as 0. A negative coordinate is stored as its 32-bit two's
  // complement and read back as signed by LoadAll.
  if (!store.SetDword(wnd, "PosX", static_cast<std::uint32_t>(w.x.value_or(0))) ||
      !store.SetDword(wnd, "PosY", static_cast<std::uint32_t>(w.y.value_or(0))))
    return false;
  // Width and Height are written only when both are known.
  if (w.width && w.height && (!store.SetDword(wnd, "Width", *w.width) || !store.SetDword(wnd, "Height", *w.height)))
    return false;
  if (!store.SetString(root, "BkImage", settings.bk_image) || !store.SetString(root, "Editer", tree.editor().path) ||
      !store.SetString(root, "EditerOpt", tree.editor().options) || !store.SetString(root, "Find", settings.find))
    return false;
  const std::string projects = SubkeyPath(root, "Projects");
  if (!store.CreateKey(projects)) return false;
  std::uint32_t count = 0;
  for (TProject* project : tree.Projects()) {
    if (!WriteProject(store, *project, SubkeyPath(projects, std::to_string(count++)))) return false;
  }
  return store.SetDword(projects, "ProjectCount", count);
}

bool CopyKey(TSettingsStore& store, const std::string& from, const std::string& to, bool top) {
  if (!store.CreateKey(to)) return false;
  for (const TSettingsStore::Value& v : store.Values(from)) {
    // The mark is skipped at the top level only, so the live key never carries it.
    if (top && v.name == kCompleteMark) continue;
    const bool ok = v.type == TSettingsStore::Type::kDword ? store.SetDword(to, v.name, v.dword)
                    : v.type == TSettingsStore::Type::kString ? store.SetString(to, v.name, v.text)
                                                              : true;
    if (!ok) return false;
  }
  for (const std::string& sub : store.Subkeys(from)) {
    if (!CopyKey(store, SubkeyPath(from, sub), SubkeyPath(to, sub), false)) return false;
  }
  return true;
}

bool IsComplete(TSettingsStore& store, const std::string& staging) {
  // Only a mark of exactly 1 counts as complete. A missing mark, or the 0 DropStaging writes, does
  // not.
  return store.GetDword(staging, kCompleteMark).value_or(0) == 1;
}

// Removes a staging key, its mark first: a delete cut half-way must never
// leave a key that loads as a complete save.
bool DropStaging(TSettingsStore& store, const std::string& staging) {
  if (!store.KeyExists(staging)) return true;
  if (store.GetDword(staging, kCompleteMark).value_or(0) != 0 && !store.SetDword(staging, kCompleteMark, 0))
    return false;
  return store.DeleteKey(staging);
}

// Puts a complete staging key in the place of the settings key. True when the
// settings key is whole again; otherwise the staging key is still complete.
bool Commit(TSettingsStore& store, const std::string& key, const std::string& staging) {
  if (!store.DeleteKey(key) || !CopyKey(store, staging, key, true)) return false;
  // The result is ignored: the live key is already whole.
  DropStaging(store, staging);  // a leftover is dropped at the next load
  return true;
}

}  // namespace

std::string StagingKey(const std::string& key) { return key + ".new"; }

bool SaveAll(TSettingsStore& store, const TTree& tree, const TSettings& settings, const std::string& key) {
  const std::string staging = StagingKey(key);
  // A complete save that could not be put in place is finished first, so its
  // copy is never given up for one that may not be completed.
  if (IsComplete(store, staging) && !Commit(store, key, staging)) return false;
  if (!DropStaging(store, staging)) return false;
  // A failed write drops the partial staging key, so a later load never sees half a save.
  if (!WriteAll(store, tree, settings, staging) || !store.SetDword(staging, kCompleteMark, 1)) {
    DropStaging(store, staging);
    return false;
  }
  return Commit(store, key, staging);
}

void LoadAll(TSettingsStore& store, TTree& tree, TSettings& settings, const std::string& key) {
  std::string source = key;
  const std::string staging = StagingKey(key);
  if (IsComplete(store, staging)) {
    // The live key may already be deleted here, but the staging key is still complete, so
    // everything is read from it.
    if (!Commit(store, key, staging)) source = staging;
  } else {
    DropStaging(store, staging);
  }
  TEditorSettings& editor = tree.editor();
  editor.path = ShortString(store, source, "Editer").value_or("notepad.exe");
  editor.options = ShortString(store, source, "EditerOpt").value_or("%s");
  settings.bk_image = ShortString(store, source, "BkImage").value_or("");
  // Unlike the other strings, Find has no length limit.
  settings.find = store.GetString(source, "Find").value_or("");
  const std::string wnd = SubkeyPath(source, "MainWnd");
  // DWORDs are read back as signed, undoing the unsigned cast in WriteAll: 0xFFFFFFF6 becomes -10.
  const auto signed_dword = [&](const char* name) -> std::optional<std::int32_t> {
    if (auto v = store.GetDword(wnd, name)) return static_cast<std::int32_t>(*v);
    return std::nullopt;
  };
  settings.window = TWindowPlacement{signed_dword("PosX"), signed_dword("PosY"), store.GetDword(wnd, "Width"),
                                     store.GetDword(wnd, "Height")};

  const std::string projects = SubkeyPath(source, "Projects");
  // Projects load in number order from subkeys below ProjectCount.
  for (const auto& [index, name] : Numbered(store.Subkeys(projects), store.GetDword(projects, "ProjectCount").value_or(0))) {
    LoadProject(store, tree, SubkeyPath(projects, name));
  }
  // With no project loaded, a "Default" one is made before the first root is selected.
  if (tree.Projects().empty()) tree.NewProject("Default", false);
  tree.Select(*tree.roots().front());
}

}  // namespace sprigwell
