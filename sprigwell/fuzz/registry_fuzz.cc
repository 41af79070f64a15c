// The browser's registry load through the in-memory store, filled from the
// input: one value per line, "key<TAB>name<TAB>S|D<TAB>value", keys below the
// browser's own key. What loads is saved again to a second store.
#include <cstdint>
#include <string>

#include "fuzz_util.h"
#include "persist.h"
#include "store.h"
#include "tree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  sprigwell::TMemoryStore store;
  for (std::string_view line : kit::fuzz::Split(data, size, "\n", 2048)) {
    const auto fields = kit::fuzz::Split(reinterpret_cast<const uint8_t*>(line.data()), line.size(), "\t", 4);
    if (fields.size() < 4) continue;
    const std::string key = sprigwell::SubkeyPath(sprigwell::kSettingsKey, std::string(fields[0]));
    store.CreateKey(key);
    if (fields[2] == "D") {
      std::uint32_t v = 0;
      for (char c : fields[3]) v = v * 10 + static_cast<std::uint32_t>(c - '0');
      store.SetDword(key, std::string(fields[1]), v);
    } else {
      store.SetString(key, std::string(fields[1]), std::string(fields[3]));
    }
  }
  sprigwell::TTreeUi ui;
  sprigwell::TTree tree(ui, sprigwell::TReservedNames{});
  sprigwell::TSettings settings;
  sprigwell::LoadAll(store, tree, settings);
  sprigwell::TMemoryStore again;
  (void)sprigwell::SaveAll(again, tree, settings);
  return 0;
}
