/*
 * Reads the fixed version numbers from the program's own version resource, but only when the
 * resource also holds a Comments string. That string is looked up for the thread's language, then
 * for the first listed translation. Without it ReadVersionData returns false and the banner shows
 * no version.
 */
#include <windows.h>

#include <cstdio>
#include <vector>

#include "file.h"
#include "version.h"

namespace scribal {
namespace {

// Builds the StringFileInfo path from the language and the code page, four hex digits each; true
// when that block holds Comments.
bool HasComments(std::vector<char>& block, unsigned language, unsigned code_page) {
  char query[64];
  std::snprintf(query, sizeof query, "\\StringFileInfo\\%04x%04x\\%s", language, code_page, "Comments");
  void* value = nullptr;
  UINT size = 0;
  return VerQueryValueA(block.data(), query, &value, &size) != 0;
}

}  // namespace

bool ReadVersionData(VersionData* v) {
  const std::string program = ProgramPath();
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(program.c_str(), &ignored);
  if (size == 0) return false;
  std::vector<char> block(size);
  if (!GetFileVersionInfoA(program.c_str(), 0, size, block.data())) return false;
  // The thread's language first; when the resource has no block for it, the
  // resource's own language, so the banner shows the version in any locale.
  bool found = HasComments(block, LANGIDFROMLCID(GetThreadLocale()), 1200);
  // The first lookup uses code page 1200, UTF-16; the fallback reads only the first Translation
  // entry.
  if (!found) {
    struct Translation {
      WORD language;
      WORD code_page;
    };
    Translation* t = nullptr;
    UINT t_size = 0;
    if (VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&t), &t_size) &&
        t_size >= sizeof(Translation)) {
      found = HasComments(block, t->language, t->code_page);
    }
  }
  VS_FIXEDFILEINFO* info = nullptr;
  UINT info_size = 0;
  if (!found || !VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&info), &info_size) || !info) return false;
  v->product[0] = HIWORD(info->dwProductVersionMS);
  v->product[1] = LOWORD(info->dwProductVersionMS);
  v->product[2] = HIWORD(info->dwProductVersionLS);
  v->product[3] = LOWORD(info->dwProductVersionLS);
  v->file[0] = HIWORD(info->dwFileVersionMS);
  v->file[1] = LOWORD(info->dwFileVersionMS);
  v->file[2] = HIWORD(info->dwFileVersionLS);
  v->file[3] = LOWORD(info->dwFileVersionLS);
  // The debug flag counts only when the mask also marks it as valid.
  v->debug = (info->dwFileFlags & info->dwFileFlagsMask & VS_FF_DEBUG) != 0;
  return true;
}

}  // namespace scribal
