// The file choice window: drives, folders, files and a name box; "開く" adds
// the file through the session, "キャンセル" closes.
#pragma once

#include <string>
#include <vector>

#include "small_windows_win32.h"

namespace spotsmith {

class Session;

enum OpenId : int {
  kDriveLabel = 601,
  kDriveList,
  kFolderLabel,
  kFolderList,
  kFileLabel,
  kFileList,
  kNameBox,
  kOpenButton,
  kCancelButton,
};

inline constexpr char kOpenClass[] = "SpotsmithOpen";

class OpenDialog : public ModalWindow {
 public:
  explicit OpenDialog(Session& session) : session_(session) {}
  HWND Create(HWND owner);
  // Opens over the owners in the folder (drive, folder and file lists refreshed).
  void Open(std::vector<HWND> owners, const std::string& folder);
  const std::string& folder() const { return folder_; }
  void SetFolder(const std::string& folder);
  HWND control(int id) const { return Item(hwnd(), id); }

 protected:
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Refresh();
  void OpenClick();

  Session& session_;
  std::string folder_;  // with a trailing "\"
};

}  // namespace spotsmith
