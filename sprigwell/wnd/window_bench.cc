// Figures of the window with a project of 500 files in 20 folders: adding them
// by a drop, starting with them loaded from the registry, and the time from a
// file's save to the tree showing its new declarations. Prints medians.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "main_window_win32.h"
#include "window_test_util.h"
#include "wintest.h"

namespace {

constexpr char kKey[] = "sprigwell_bench";

// Milliseconds from the performance counter.
double Now() {
  LARGE_INTEGER f, t;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  // Takes the upper middle for an even count, e.g. the third smallest of 4 values; the vector is
  // never empty since runs is at least 1.
  return v[v.size() / 2];
}

class NoEditor : public sprigwell::TProcessStarter {
 public:
  // Starts nothing and reports success, so the window never launches an editor.
  bool Start(const std::string&) override { return true; }
};

std::unique_ptr<sprigwell::MainWindow> Open(NoEditor& editor) {
  sprigwell::MainWindowOptions options;
  options.settings_key = kKey;
  options.starter = &editor;
  options.quit_on_close = false;
  auto window = std::make_unique<sprigwell::MainWindow>(options);
  window->Create(GetModuleHandleA(nullptr), SW_SHOW);
  // Pumps messages so the window is created and has handled its start-up messages before timing
  // goes on.
  wintest::Pump();
  return window;
}

void Save(const std::string& path, const std::string& text, int bump_seconds) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER t{{now.dwLowDateTime, now.dwHighDateTime}};
  // A FILETIME counts 100 ns ticks, so one second is 10,000,000; the last-write time is pushed
  // bump_seconds ahead so the window's time comparison sees the file as newer.
  t.QuadPart += static_cast<ULONGLONG>(bump_seconds) * 10000000ull;
  FILETIME later{t.LowPart, t.HighPart};
  SetFileTime(file, nullptr, nullptr, &later);
  CloseHandle(file);
}

}  // namespace

int main(int argc, char** argv) {
  // Runs come from the first argument, at least 1, with 3 by default.
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  wintest::TempFolder dir;
  std::vector<std::string> files;
  for (int i = 0; i < 500; ++i) {
    // i % 20 spreads the 500 files over folders d0 to d19, 25 files in each.
    const std::string folder = "d" + std::to_string(i % 20);
    CreateDirectoryA((dir.path() + folder).c_str(), nullptr);
    std::string text;
    // Ten rounds of a variable, a function and an action give 30 declarations per file.
    for (int k = 0; k < 10; ++k) {
      const std::string n = std::to_string(i) + "_" + std::to_string(k);
      text += "int var" + n + ";\r\nfunction fn" + n + "(int a, string b){\r\n  return a;\r\n}\r\naction act" + n +
              "@(x)=m_x>0{\r\n}\r\n";
    }
    files.push_back(dir.Write(folder + "\\s" + std::to_string(i) + ".dde", text));
  }
  NoEditor editor;
  std::vector<double> drop, start, save;
  for (int run = 0; run < runs; ++run) {
    // Each run starts without saved settings, so the drop builds the project from nothing.
    sprigwell::wndtest::DeleteSettings(kKey);
    {
      auto window = Open(editor);
      const double t0 = Now();
      wintest::DropFiles(window->tree_view(), files);
      wintest::Pump();
      drop.push_back(Now() - t0);
    }  // saved here
    {
      const double t0 = Now();
      auto window = Open(editor);
      start.push_back(Now() - t0);
      sprigwell::TProject& project = *window->tree().Projects()[0];
      // Waits up to 20 s until all 20 folders are watched, so the save below cannot slip past the
      // watcher.
      wintest::PumpUntil([&] { return window->WatchedFolders(project) == 20; }, 20000);
      const std::string name = "saved" + std::to_string(run);
      const double t1 = Now();
      // files[250] lies in folder d10; a bump of 10 + run seconds keeps each run's time later than
      // the previous run's.
      Save(files[250], "int " + name + ";\r\n", 10 + run);
      const bool seen = wintest::PumpUntil(
          [&] { return sprigwell::wndtest::ItemAt(window->tree_view(), "Default/Var/int " + name) != nullptr; }, 20000);
      // A save not seen within 20 s is recorded as -1 and still enters the median.
      save.push_back(seen ? Now() - t1 : -1);
    }
  }
  sprigwell::wndtest::DeleteSettings(kKey);
  std::printf("project: 500 files in 20 folders, 30 declarations each (15000 in all); %d runs, medians\n", runs);
  std::printf("add all 500 files by a drop:             %8.0f ms\n", Median(drop));
  std::printf("window start-up, project from registry:  %8.0f ms\n", Median(start));
  std::printf("file saved -> tree shows it:             %8.0f ms\n", Median(save));
  return 0;
}
