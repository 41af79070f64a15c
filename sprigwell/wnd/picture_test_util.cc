/*
 * Creates a shell link for the tests: a ShellLink COM object gets the target through SetPath, and
 * its IPersistFile saves it at the given path, converted to UTF-16 from the ANSI code page; if any
 * step fails, the result is false.
 */
#include "picture_test_util.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

namespace sprigwell::wndtest {

bool MakeShortcut(const std::string& target, const std::string& at) {
  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link))))
    return false;
  bool saved = false;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->SetPath(target.c_str())) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    wchar_t wide[MAX_PATH];
    saved = MultiByteToWideChar(CP_ACP, 0, at.c_str(), -1, wide, MAX_PATH) > 0 && SUCCEEDED(file->Save(wide, TRUE));
    file->Release();
  }
  link->Release();
  return saved;
}

}  // namespace sprigwell::wndtest
