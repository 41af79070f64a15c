// A small hierarchical settings store: keys named by "\"-separated paths below
// the store's base, holding string and DWORD values. The registry is the store on
// Windows; an in-memory store serves tests. Key and value names compare without
// regard to case, as in the registry; "" names a key's default value.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sprigwell {

class TSettingsStore {
 public:
  enum class Type { kString, kDword, kOther };
  struct Value {
    std::string name;
    Type type;
    std::string text;
    std::uint32_t dword;
  };

  virtual ~TSettingsStore() = default;
  virtual bool KeyExists(const std::string& key) = 0;
  // Creates the key and any missing parents.
  virtual bool CreateKey(const std::string& key) = 0;
  // Deletes the key with everything below it; true when it is gone.
  virtual bool DeleteKey(const std::string& key) = 0;
  virtual std::optional<std::string> GetString(const std::string& key, const std::string& name) = 0;
  virtual std::optional<std::uint32_t> GetDword(const std::string& key, const std::string& name) = 0;
  virtual bool SetString(const std::string& key, const std::string& name, const std::string& value) = 0;
  virtual bool SetDword(const std::string& key, const std::string& name, std::uint32_t value) = 0;
  virtual std::vector<Value> Values(const std::string& key) = 0;
  virtual std::vector<std::string> Subkeys(const std::string& key) = 0;
};

// "a" + "\" + "b", or "b" below the base.
inline std::string SubkeyPath(const std::string& key, const std::string& name) {
  return key.empty() ? name : key + "\\" + name;
}

// Keys and values in memory. Writes can be made to fail after a number of
// successful ones, to test what a failed save leaves.
class TMemoryStore : public TSettingsStore {
 public:
  TMemoryStore();
  ~TMemoryStore() override;

  bool KeyExists(const std::string& key) override;
  bool CreateKey(const std::string& key) override;
  bool DeleteKey(const std::string& key) override;
  std::optional<std::string> GetString(const std::string& key, const std::string& name) override;
  std::optional<std::uint32_t> GetDword(const std::string& key, const std::string& name) override;
  bool SetString(const std::string& key, const std::string& name, const std::string& value) override;
  bool SetDword(const std::string& key, const std::string& name, std::uint32_t value) override;
  std::vector<Value> Values(const std::string& key) override;
  std::vector<std::string> Subkeys(const std::string& key) override;

  // After `writes` more successful changes every change fails; -1 never.
  void FailAfter(long writes) {
    writes_left_ = writes;
    once_ = false;
  }
  // After `writes` more successful changes the next one fails, later ones do not.
  void FailOnce(long writes) {
    writes_left_ = writes;
    once_ = true;
  }
  long writes() const { return writes_; }

 private:
  struct Key;
  Key* Find(const std::string& path, bool create);
  bool Allow();
  // Deletes the subkey at `index` of `parent`, its own subkeys first and one
  // key per change, as the registry does: a failure leaves it half deleted.
  bool DeleteTree(Key& parent, std::size_t index);

  std::unique_ptr<Key> root_;
  long writes_left_ = -1;
  bool once_ = false;
  long writes_ = 0;
};

// The registry below HKEY_CURRENT_USER\<base> (Windows only).
std::unique_ptr<TSettingsStore> OpenRegistryStore(const std::string& base);

}  // namespace sprigwell
