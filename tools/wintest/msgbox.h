// Finding, reading and answering message boxes, in this process or another one.
#pragma once

#include <windows.h>

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace wintest {

enum class BoxIcon { kNone, kError, kWarning, kInformation, kQuestion, kOther };
const char* IconName(BoxIcon icon);

struct BoxButton {
  int id;            // IDOK, IDCANCEL, IDYES, ...
  std::string text;  // CP932
};

struct Box {
  HWND hwnd = nullptr;
  std::string title;  // CP932
  std::string text;   // CP932
  BoxIcon icon = BoxIcon::kNone;
  std::vector<BoxButton> buttons;
  bool Has(int id) const;
};

// Reads a shown message box (a dialog of class "#32770").
std::optional<Box> ReadBox(HWND box);
// A visible message box of process pid (this process when 0), waiting up to timeout_ms.
HWND FindBox(DWORD pid = 0, int timeout_ms = 20000);
// Presses the box's button id; true once the box is gone.
bool AnswerBox(HWND box, int id, int timeout_ms = 20000);

// Answers every message box of a process from a thread of its own while the test
// drives the window (whose thread is then inside the box's modal loop).
//   wintest::BoxWatch boxes(IDOK);
//   wintest::Click(button);
//   ASSERT_EQ(boxes.Seen().size(), 1u);
class BoxWatch {
 public:
  using Answer = std::function<int(const Box&)>;
  explicit BoxWatch(int id, DWORD pid = 0);
  explicit BoxWatch(Answer answer, DWORD pid = 0);
  ~BoxWatch();
  BoxWatch(const BoxWatch&) = delete;
  BoxWatch& operator=(const BoxWatch&) = delete;
  std::vector<Box> Seen() const;                    // every box answered so far
  bool WaitSeen(size_t count, int timeout_ms = 20000) const;  // pumps this thread meanwhile

 private:
  void Run();
  Answer answer_;
  DWORD pid_;
  mutable std::mutex mutex_;
  std::vector<Box> seen_;
  HANDLE stop_;
  std::thread thread_;
};

}  // namespace wintest
