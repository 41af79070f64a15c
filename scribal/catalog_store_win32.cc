// The catalog of the Windows program: string-table resources (language 0x411),
// blocks of sixteen counted UTF-16 strings, which -SW writes in the same layout.
#include "catalog_store.h"

#include <windows.h>

#include <cstdint>
#include <vector>

#include "output_target.h"

namespace scribal {
namespace {

constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);
constexpr std::size_t kMaxText = 1023;

std::string ToCp932(const wchar_t* p, int n) {
  if (n == 0) return {};
  const int size = WideCharToMultiByte(932, 0, p, n, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(932, 0, p, n, out.data(), size, nullptr, nullptr);
  return out;
}

HRSRC FindBlock(HMODULE module, int block) {
  HRSRC r = FindResourceExA(module, MAKEINTRESOURCEA(6), MAKEINTRESOURCEA(block), kJapanese);
  if (!r) r = FindResourceA(module, MAKEINTRESOURCEA(block), MAKEINTRESOURCEA(6));
  return r;
}

struct Found {
  std::vector<std::pair<LPSTR, WORD>> entries;  // integer names only
};

BOOL CALLBACK OnLanguage(HMODULE, LPCSTR, LPCSTR name, WORD language, LONG_PTR param) {
  reinterpret_cast<Found*>(param)->entries.emplace_back(const_cast<LPSTR>(name), language);
  return TRUE;
}

BOOL CALLBACK OnName(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param) {
  if (IS_INTRESOURCE(name)) EnumResourceLanguagesA(module, type, name, OnLanguage, param);
  return TRUE;
}

class Win32CatalogWriter : public CatalogWriter {
 public:
  Win32CatalogWriter(std::string program, std::string temp, HANDLE update)
      : program_(std::move(program)), temp_(std::move(temp)), update_(update) {}
  ~Win32CatalogWriter() override {
    if (update_) EndUpdateResourceA(update_, TRUE);
    DeleteFileA(temp_.c_str());
  }

  bool Put(long number, const std::string& text, unsigned long* error) override {
    if (number < 1 || number > 0xFFFF) {
      *error = ERROR_INVALID_PARAMETER;
      return false;
    }
    std::wstring wide;
    if (!text.empty()) {
      const int n = MultiByteToWideChar(932, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
      if (n <= 0 || n > 0xFFFF) {
        *error = n <= 0 ? GetLastError() : ERROR_INVALID_DATA;
        return false;
      }
      wide.resize(static_cast<std::size_t>(n));
      MultiByteToWideChar(932, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    }
    blocks_[number / 16 + 1][number % 16] = std::move(wide);
    return true;
  }

  bool Commit(unsigned long* error) override {
    // Every old string block goes: one the new catalog does not fill is written
    // empty (sixteen empty strings hold no text), since removing a resource is
    // not honoured everywhere.
    Found found;
    EnumResourceNamesA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(6), OnName, reinterpret_cast<LONG_PTR>(&found));
    for (const auto& [name, language] : found.entries) {
      const int block = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
      if (language != kJapanese) UpdateResourceA(update_, MAKEINTRESOURCEA(6), name, language, nullptr, 0);
      blocks_[block];
    }
    for (const auto& [block, texts] : blocks_) {
      std::vector<WCHAR> data;
      for (int i = 0; i < 16; ++i) {
        const auto it = texts.find(i);
        const std::wstring empty;
        const std::wstring& s = it == texts.end() ? empty : it->second;
        data.push_back(static_cast<WCHAR>(s.size()));
        data.insert(data.end(), s.begin(), s.end());
      }
      if (!UpdateResourceA(update_, MAKEINTRESOURCEA(6), MAKEINTRESOURCEA(block), kJapanese, data.data(),
                           static_cast<DWORD>(data.size() * sizeof(WCHAR)))) {
        *error = GetLastError();
        return false;
      }
    }
    HANDLE update = update_;
    update_ = nullptr;
    if (!EndUpdateResourceA(update, FALSE)) {
      *error = GetLastError();
      return false;
    }
    if (MoveFileExA(temp_.c_str(), program_.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    // A running program cannot be replaced, but it can be renamed aside.
    const std::string old = program_ + ".old";
    DeleteFileA(old.c_str());
    if (!MoveFileExA(program_.c_str(), old.c_str(), 0)) {
      *error = GetLastError();
      return false;
    }
    if (!MoveFileExA(temp_.c_str(), program_.c_str(), 0)) {
      *error = GetLastError();
      MoveFileExA(old.c_str(), program_.c_str(), 0);
      return false;
    }
    if (!DeleteFileA(old.c_str())) MoveFileExA(old.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return true;
  }

 private:
  std::string program_;
  std::string temp_;
  HANDLE update_;
  std::map<int, std::map<int, std::wstring>> blocks_;
};

}  // namespace

bool LoadStoredText(int number, std::string* text, unsigned long* error) {
  if (number < 0 || number > 0xFFFF) {
    *error = ERROR_RESOURCE_NAME_NOT_FOUND;
    return false;
  }
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC r = FindBlock(module, number / 16 + 1);
  if (!r) {
    *error = GetLastError();
    return false;
  }
  HGLOBAL g = LoadResource(module, r);
  const auto* p = static_cast<const WCHAR*>(LockResource(g));
  const DWORD words = SizeofResource(module, r) / sizeof(WCHAR);
  if (!p) {
    *error = GetLastError();
    return false;
  }
  DWORD at = 0;
  for (int i = 0; i < number % 16 && at < words; ++i) at += 1 + p[at];
  if (at >= words || p[at] == 0 || at + 1 + p[at] > words) {
    *error = ERROR_RESOURCE_NAME_NOT_FOUND;
    return false;
  }
  *text = ToCp932(p + at + 1, p[at]);
  if (text->size() > kMaxText) text->resize(kMaxText);
  return true;
}

std::unique_ptr<CatalogWriter> CatalogWriter::Open(const std::string& program, unsigned long* error) {
  // The update goes to a copy, which then takes the program's place. A program
  // renamed aside by an earlier run is removed once it no longer runs.
  DeleteFileA((program + ".old").c_str());
  // A read-only program is left as it is: renaming it aside would get round that.
  const kit::OutputTarget target = kit::InspectOutput(program);
  if (program.empty() || target.refusal != 0) {
    *error = program.empty() ? ERROR_FILE_NOT_FOUND : target.refusal;
    return nullptr;
  }
  // The copy goes over a file of a new name, this run's own.
  const std::string temp = kit::ClaimTempName(program, error);
  if (temp.empty()) return nullptr;
  if (!CopyFileA(program.c_str(), temp.c_str(), FALSE)) {
    // A copy cut short (a full disk) is not left behind.
    *error = GetLastError();
    DeleteFileA(temp.c_str());
    return nullptr;
  }
  HANDLE update = BeginUpdateResourceA(temp.c_str(), FALSE);
  if (!update) {
    *error = GetLastError();
    DeleteFileA(temp.c_str());
    return nullptr;
  }
  return std::make_unique<Win32CatalogWriter>(program, temp, update);
}

}  // namespace scribal
