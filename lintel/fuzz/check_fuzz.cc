// The checker's three passes over any bytes as the checked file (the work file
// is written in the fuzz folder).
#include <unistd.h>

#include <cstdint>
#include <string>

#include "check_script.h"
#include "fuzz_util.h"

namespace {

class NullView : public lintel::CheckView {
 public:
  void ClearList() override {}
  void AppendRow(const std::string& row) override { rows_ += row.size(); }
  void ShowBox(const std::string& text) override {}

 private:
  std::size_t rows_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const bool moved = ::chdir(kit::fuzz::Folder().c_str()) == 0;
  (void)moved;
  const std::string path =
      kit::fuzz::WriteFile("check.dde", std::string_view(reinterpret_cast<const char*>(data), size));
  NullView view;
  lintel::ScriptCheck check(view);
  (void)check.CheckScript(path);
  return 0;
}
