// A plug-in for the loading tests: a picture-import library without GetPreview.
#include <windows.h>

#include <cstring>

extern "C" {

// Returns the copied length, or 0 for an index outside 0 to 3 or an empty buffer, which ends the
// caller's listing.
__declspec(dllexport) int WINAPI GetPluginInfo(int infono, LPSTR buf, int buflen) {
  // The kind "00IN" passes the import check in loading, so the plug-in is rejected only for
  // lacking GetPreview.
  static const char* const kInfo[] = {"00IN", "broken", "*.brk", "broken picture"};
  if (infono < 0 || infono >= 4 || buflen <= 0) return 0;
  lstrcpynA(buf, kInfo[infono], buflen);
  return lstrlenA(buf);
}

__declspec(dllexport) int WINAPI IsSupported(LPCSTR, void*) { return 1; }
__declspec(dllexport) int WINAPI GetPictureInfo(LPCSTR, LONG_PTR, unsigned, void*) { return 2; }
__declspec(dllexport) int WINAPI GetPicture(LPCSTR, LONG_PTR, unsigned, HANDLE*, HANDLE*, FARPROC, LONG_PTR) {
  return 2;
}

}  // extern "C"
