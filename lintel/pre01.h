// The checker's window pre01: a path box, the check and exit buttons, the result
// list, and seven places that take a dropped file.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "check_script.h"

namespace lintel {

// Controls of pre01.
enum Pre01Id : int {
  kText1 = 101,
  kCommand2 = 102,  // check
  kCommand1 = 103,  // exit
  kFrame1 = 104,
  kList1 = 105,
  kLabel1 = 106,
  kLabel2 = 107,
  kLabel3 = 108,
  kLblVer = 109,
  kLabel10 = 110,
  kLabel15 = 111,
  kImage1 = 112,
};

inline constexpr char kPre01Class[] = "LintelPre01";
inline constexpr char kCaption[] = "Lintel";
inline constexpr char kVersion[] = "0.11";

class DropTarget;

class Pre01 : public CheckView {
 public:
  Pre01();
  ~Pre01() override;
  Pre01(const Pre01&) = delete;
  Pre01& operator=(const Pre01&) = delete;

  // Creates and shows the window. With quit_on_close, closing it ends the
  // thread's message loop (the program); tests leave it off.
  HWND Create(HINSTANCE instance, int show, bool quit_on_close);
  HWND hwnd() const { return form_; }

  // The dropped files; the same for every drop target.
  void AcceptDrop(const std::vector<std::string>& files);
  // Whether a drop at this client point lands on one of the drop targets.
  bool IsDropTarget(POINT client) const;

  // CheckView
  void ClearList() override;
  void AppendRow(const std::string& row) override;
  void ShowBox(const std::string& text) override;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void OnCreate();
  void Layout();
  void Paint();
  void DrawImage(const DRAWITEMSTRUCT& item);
  void Command2Click();
  void EnableButtons(bool enable);
  HWND Item(int id) const { return GetDlgItem(form_, id); }
  int Px(int at96) const { return MulDiv(at96, dpi_, 96); }

  HWND form_ = nullptr;
  HINSTANCE instance_ = nullptr;
  bool quit_on_close_ = false;
  int dpi_ = 96;
  HFONT font_ = nullptr;
  HFONT title_font_ = nullptr;
  DropTarget* drop_target_ = nullptr;
  std::vector<std::string> pending_drop_;
  int list_extent_ = 0;
  ScriptCheck check_{*this};
};

// Ends at once when another copy runs: the program's presence, held while it lives.
class SingleInstance {
 public:
  SingleInstance();
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  bool another_running() const { return another_; }

 private:
  HANDLE mutex_ = nullptr;
  bool another_ = false;
};

}  // namespace lintel
