#include "remote.h"

#include <commctrl.h>

#include <cstring>

#include "wintest.h"

namespace winrobot {
namespace {

constexpr size_t kTextChars = 1024;

// A block of memory in the process that owns a window.
class RemoteBlock {
 public:
  RemoteBlock(HWND owner, size_t size) : size_(size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(owner, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_) address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  }
  ~RemoteBlock() {
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  RemoteBlock(const RemoteBlock&) = delete;
  RemoteBlock& operator=(const RemoteBlock&) = delete;
  bool ok() const { return address_ != nullptr; }
  char* at(size_t offset) const { return static_cast<char*>(address_) + offset; }
  bool Write(size_t offset, const void* data, size_t n) const {
    SIZE_T done = 0;
    return offset + n <= size_ && WriteProcessMemory(process_, at(offset), data, n, &done) && done == n;
  }
  bool Read(size_t offset, void* data, size_t n) const {
    SIZE_T done = 0;
    return offset + n <= size_ && ReadProcessMemory(process_, at(offset), data, n, &done) && done == n;
  }
  // The NUL-terminated UTF-16 text at offset, as CP932.
  std::string Text(size_t offset) const {
    std::wstring text(kTextChars, L'\0');
    if (!Read(offset, text.data(), kTextChars * sizeof(wchar_t))) return {};
    text[kTextChars - 1] = L'\0';
    text.resize(wcslen(text.c_str()));
    return wintest::Narrow(text);
  }

 private:
  HANDLE process_ = nullptr;
  void* address_ = nullptr;
  size_t size_;
};

LRESULT Send(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(hwnd, msg, wp, lp, SMTO_ABORTIFHUNG, 5000, &result);
  return LRESULT(result);
}

// Layout of a block: the structure first, the text buffer after it.
constexpr size_t kTextOffset = 256;
constexpr size_t kBlockSize = kTextOffset + kTextChars * sizeof(wchar_t);

void TreeWalk(HWND tree, const RemoteBlock& block, LPARAM item, int depth, std::vector<TreeRow>* rows) {
  for (; item; item = Send(tree, TVM_GETNEXTITEM, TVGN_NEXT, item)) {
    TVITEMW tv = {};
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = reinterpret_cast<HTREEITEM>(item);
    tv.pszText = reinterpret_cast<LPWSTR>(block.at(kTextOffset));
    tv.cchTextMax = int(kTextChars);
    wchar_t nothing = 0;
    block.Write(kTextOffset, &nothing, sizeof nothing);
    block.Write(0, &tv, sizeof tv);
    Send(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(block.at(0)));
    rows->push_back({depth, block.Text(kTextOffset)});
    TreeWalk(tree, block, Send(tree, TVM_GETNEXTITEM, TVGN_CHILD, item), depth + 1, rows);
  }
}

}  // namespace

std::vector<TreeRow> TreeItems(HWND tree) {
  std::vector<TreeRow> rows;
  RemoteBlock block(tree, kBlockSize);
  if (block.ok()) TreeWalk(tree, block, Send(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0), 0, &rows);
  return rows;
}

std::vector<std::vector<std::string>> ListViewRows(HWND list) {
  std::vector<std::vector<std::string>> rows;
  RemoteBlock block(list, kBlockSize);
  if (!block.ok()) return rows;
  HWND header = reinterpret_cast<HWND>(Send(list, LVM_GETHEADER, 0, 0));
  int columns = header ? int(Send(header, HDM_GETITEMCOUNT, 0, 0)) : 1;
  if (columns < 1) columns = 1;
  int count = int(Send(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::vector<std::string> row;
    for (int c = 0; c < columns; ++c) {
      LVITEMW lv = {};
      lv.iSubItem = c;
      lv.pszText = reinterpret_cast<LPWSTR>(block.at(kTextOffset));
      lv.cchTextMax = int(kTextChars);
      wchar_t nothing = 0;
      block.Write(kTextOffset, &nothing, sizeof nothing);
      block.Write(0, &lv, sizeof lv);
      Send(list, LVM_GETITEMTEXTW, WPARAM(i), reinterpret_cast<LPARAM>(block.at(0)));
      row.push_back(block.Text(kTextOffset));
    }
    rows.push_back(row);
  }
  return rows;
}

std::string StatusText(HWND status, int part) {
  RemoteBlock block(status, kBlockSize);
  if (!block.ok()) return {};
  wchar_t nothing = 0;
  block.Write(kTextOffset, &nothing, sizeof nothing);
  Send(status, SB_GETTEXTW, WPARAM(part), reinterpret_cast<LPARAM>(block.at(kTextOffset)));
  return block.Text(kTextOffset);
}

}  // namespace winrobot
