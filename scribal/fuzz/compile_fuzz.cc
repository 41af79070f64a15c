// The compiler on a source with its includes: the input is cut at "\n@@\n" into
// files 0.dde, 1.dde, ...; the first byte picks -M and PermitCrInString. Every
// source is compiled as the driver does and the package written to memory.
#include <cstdint>
#include <string>

#include "compile.h"
#include "errors.h"
#include "fuzz_util.h"
#include "package.h"

namespace {

class MemoryOutput : public scribal::Output {
 public:
  bool Write(const void* data, std::size_t size) override {
    bytes_ += size;
    return true;
  }
  bool Rewind() override { return true; }
  unsigned long error() const override { return 0; }

 private:
  std::size_t bytes_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  scribal::ScanOptions options;
  options.multibyte_identifiers = (data[0] & 1) != 0;
  options.permit_cr_in_string = (data[0] & 2) != 0;
  const auto parts = kit::fuzz::Split(data + 1, size - 1, "\n@@\n", 8);
  std::string main;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string path = kit::fuzz::WriteFile(std::to_string(i) + ".dde", parts[i]);
    if (i == 0) main = path;
  }
  scribal::SourceQueue queue;
  queue.push_back({main, {}});
  std::vector<scribal::CompiledUnit> units;
  try {
    // A file included twice at every level doubles the units: bounded here.
    while (!queue.empty() && units.size() < 64) units.push_back(scribal::CompileSource(queue, options));
    MemoryOutput out;
    scribal::WritePackage(units, out, "fuzz.duv");
  } catch (const TVask::TError& error) {
    (void)error.Text();
  }
  return 0;
}
