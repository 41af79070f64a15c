// Test helpers: the tree and a store as text, a recording window, script files.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "store.h"
#include "tree.h"

namespace sprigwell::testing {

// One line per node, indented by depth: text, then "*" when bold, then
// "{members}" for folders with member names.
std::string Dump(const TTree& tree);
std::string DumpNode(const TTreeNode& node);
// One line per key and value, indented by depth: "[key]", "name=\"text\"", "name=dword:N".
std::string DumpStore(TSettingsStore& store, const std::string& key);

class RecordingUi : public TTreeUi {
 public:
  bool Confirm(const std::string& text) override;
  std::optional<std::string> AskName(const std::string& caption, const std::string& label,
                                     const std::string& initial) override;
  void ShowError(const std::string& text) override { errors.push_back(text); }
  void SetStatus(const std::string& text) override { status = text; }
  void FilesChanged(TProject&) override { ++files_changed; }

  bool confirm_answer = true;
  std::vector<std::string> questions;
  std::deque<std::optional<std::string>> names;  // answers of the name dialog
  std::vector<std::string> asked;                // "caption|label|initial"
  std::vector<std::string> errors;
  std::string status;
  int files_changed = 0;
};

// A folder of script files removed at the end.
class ScriptFolder {
 public:
  ScriptFolder();
  ~ScriptFolder();
  std::string Write(const std::string& name, const std::string& text);
  std::string Path(const std::string& name) const;

 private:
  std::filesystem::path dir_;
};

}  // namespace sprigwell::testing
