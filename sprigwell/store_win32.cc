// The settings store in the registry, below HKEY_CURRENT_USER\<base>.
#include <windows.h>

#include "path_text.h"
#include "store.h"

namespace sprigwell {
namespace {

// Owns one open registry handle and closes it on destruction; put exposes the slot for the Reg*
// out-parameters, and copying is deleted so the handle is closed only once.
class Key {
 public:
  Key() = default;
  explicit Key(HKEY key) : key_(key) {}
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() {
    if (key_) RegCloseKey(key_);
  }
  HKEY get() const { return key_; }
  HKEY* put() { return &key_; }
  explicit operator bool() const { return key_ != nullptr; }

 private:
  HKEY key_ = nullptr;
};

// Each pass deletes subkey 0, because every deletion shifts the indices, and the loop ends when
// enumeration reports no more keys. The inner scope closes the key's handle before the key is
// removed from parent. A key that is not there counts as deleted.
bool DeleteTree(HKEY parent, const std::string& name) {
  {
    Key key;
    const LONG rc = RegOpenKeyExA(parent, name.c_str(), 0, KEY_READ | KEY_WRITE, key.put());
    if (rc == ERROR_FILE_NOT_FOUND) return true;
    if (rc != ERROR_SUCCESS) return false;
    for (;;) {
      char sub[256];
      DWORD len = sizeof sub;
      const LONG e = RegEnumKeyExA(key.get(), 0, sub, &len, nullptr, nullptr, nullptr, nullptr);
      if (e == ERROR_NO_MORE_ITEMS) break;
      if (e != ERROR_SUCCESS || !DeleteTree(key.get(), sub)) return false;
    }
  }
  return RegDeleteKeyA(parent, name.c_str()) == ERROR_SUCCESS;
}

class RegistryStore : public TSettingsStore {
 public:
  explicit RegistryStore(std::string base) : base_(std::move(base)) {}

  bool KeyExists(const std::string& key) override {
    Key k;
    return Open(key, KEY_READ, k);
  }

  // RegCreateKeyExA opens a key that already exists and creates any missing parents, so an
  // existing key also succeeds.
  bool CreateKey(const std::string& key) override {
    Key k;
    return RegCreateKeyExA(HKEY_CURRENT_USER, Path(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                           k.put(), nullptr) == ERROR_SUCCESS;
  }

  // The full path, with the base prepended, is cut at its last separator into a parent path and a
  // key name. A missing parent means the key is already gone.
  bool DeleteKey(const std::string& key) override {
    const std::string path = Path(key);
    const std::size_t cut = kit::LastSeparator(path, "\\");  // not the 0x5C of "表"
    if (cut == std::string::npos) return false;
    Key parent;
    const LONG rc = RegOpenKeyExA(HKEY_CURRENT_USER, path.substr(0, cut).c_str(), 0, KEY_READ | KEY_WRITE, parent.put());
    if (rc == ERROR_FILE_NOT_FOUND) return true;
    return rc == ERROR_SUCCESS && DeleteTree(parent.get(), path.substr(cut + 1));
  }

  // Two queries: the first gets the type and the byte size, and the second gets the data into a
  // buffer of that size. Anything that is not REG_SZ reads as absent.
  std::optional<std::string> GetString(const std::string& key, const std::string& name) override {
    Key k;
    if (!Open(key, KEY_READ, k)) return std::nullopt;
    DWORD type = 0, size = 0;
    if (RegQueryValueExA(k.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
      return std::nullopt;
    std::string data(size, '\0');
    if (size > 0 &&
        RegQueryValueExA(k.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size) !=
            ERROR_SUCCESS)
      return std::nullopt;
    // The second query reports the bytes actually written, which may be fewer than the first size.
    data.resize(size);
    // The stored terminator, when there is one, is not part of the text.
    const std::size_t nul = data.find('\0');
    if (nul != std::string::npos) data.resize(nul);
    return data;
  }

  // Only a REG_DWORD of exactly four bytes is returned.
  std::optional<std::uint32_t> GetDword(const std::string& key, const std::string& name) override {
    Key k;
    if (!Open(key, KEY_READ, k)) return std::nullopt;
    DWORD type = 0, value = 0, size = sizeof value;
    if (RegQueryValueExA(k.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof value)
      return std::nullopt;
    return value;
  }

  // Writes one byte more than the text so the terminator is stored; GetString removes it again.
  bool SetString(const std::string& key, const std::string& name, const std::string& value) override {
    Key k;
    if (!Open(key, KEY_WRITE, k)) return false;
    return RegSetValueExA(k.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
  }

  bool SetDword(const std::string& key, const std::string& name, std::uint32_t value) override {
    Key k;
    if (!Open(key, KEY_WRITE, k)) return false;
    const DWORD v = value;
    return RegSetValueExA(k.get(), name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v) ==
           ERROR_SUCCESS;
  }

  // RegQueryInfoKeyA gives the value count and the longest name length without its terminator, so
  // each name buffer gets one more byte. Strings and DWORDs are each read again by name, which
  // opens the key again. Other types, or values that fail that second read, are reported as
  // kOther. The first enumeration error ends the list.
  std::vector<Value> Values(const std::string& key) override {
    std::vector<Value> values;
    Key k;
    if (!Open(key, KEY_READ, k)) return values;
    DWORD count = 0, max_name = 0, max_data = 0;
    if (RegQueryInfoKeyA(k.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &max_name, &max_data,
                         nullptr, nullptr) != ERROR_SUCCESS)
      return values;
    for (DWORD i = 0; i < count; ++i) {
      std::string name(max_name + 1, '\0');
      DWORD name_len = max_name + 1, type = 0;
      // name_len goes in as the buffer size and comes back as the name length without terminator,
      // which the resize uses.
      if (RegEnumValueA(k.get(), i, name.data(), &name_len, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS) break;
      name.resize(name_len);
      Value v{name, Type::kOther, {}, 0};
      if (type == REG_SZ) {
        if (auto text = GetString(key, name)) {
          v.type = Type::kString;
          v.text = *text;
        }
      } else if (type == REG_DWORD) {
        if (auto dword = GetDword(key, name)) {
          v.type = Type::kDword;
          v.dword = *dword;
        }
      }
      values.push_back(std::move(v));
    }
    return values;
  }

  // Enumerates by increasing index and stops at the first error, which includes running out of
  // subkeys; len comes back without the terminator.
  std::vector<std::string> Subkeys(const std::string& key) override {
    std::vector<std::string> names;
    Key k;
    if (!Open(key, KEY_READ, k)) return names;
    for (DWORD i = 0;; ++i) {
      char sub[256];
      DWORD len = sizeof sub;
      if (RegEnumKeyExA(k.get(), i, sub, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      names.emplace_back(sub, len);
    }
    return names;
  }

 private:
  // An empty key names the base key itself.
  std::string Path(const std::string& key) const { return key.empty() ? base_ : base_ + "\\" + key; }
  bool Open(const std::string& key, REGSAM access, Key& k) const {
    return RegOpenKeyExA(HKEY_CURRENT_USER, Path(key).c_str(), 0, access, k.put()) == ERROR_SUCCESS;
  }

  std::string base_;
};

}  // namespace

// Nothing is opened here: each operation opens its own key below HKEY_CURRENT_USER and closes it
// again.
std::unique_ptr<TSettingsStore> OpenRegistryStore(const std::string& base) { return std::make_unique<RegistryStore>(base); }

}  // namespace sprigwell
