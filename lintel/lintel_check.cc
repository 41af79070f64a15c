// lintel-check FILE: checks one script file as the checker window's check button
// does and writes the result rows, one a line, on standard output.
// Exit code: 0 no errors, 1 problems found, 2 the file cannot be checked.
#include <string>

#include "check_script.h"
#include "console.h"
#include "files.h"
#include "lintel_texts.h"

namespace {

class ConsoleView : public lintel::CheckView {
 public:
  void ClearList() override {}
  void AppendRow(const std::string& row) override { ok_ = kit::Out(row + "\n") && ok_; }
  void ShowBox(const std::string&) override {}
  bool ok() const { return ok_; }

 private:
  bool ok_ = true;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    kit::Err(lintel::text::kUsage);
    return 2;
  }
  const std::string path = argv[1];
  if (!imagekit::PathExists(path)) {
    kit::Err(std::string(lintel::text::kNoSuchFile) + "\n");
    return 2;
  }
  ConsoleView view;
  lintel::ScriptCheck check(view);
  check.ResetCheckState();
  const lintel::CheckResult result = check.CheckScript(path);
  if (!view.ok()) return 2;
  switch (result) {
    case lintel::CheckResult::kNoError:
      return 0;
    case lintel::CheckResult::kProblems:
      return 1;
    case lintel::CheckResult::kFailed:
      break;
  }
  return 2;
}
