#include "outside_win32.h"

namespace imagekit {

namespace {

// A memory DC holding a new bitmap; both go when it does.
struct MemoryPicture {
  MemoryPicture(HDC like, int w, int h, bool mono) {
    dc = CreateCompatibleDC(like);
    bmp = mono ? CreateBitmap(w, h, 1, 1, nullptr) : CreateCompatibleBitmap(like, w, h);
    old = SelectObject(dc, bmp);
  }
  ~MemoryPicture() {
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bmp;
  HGDIOBJ old;
};

// Mono-to-colour copies take white for 1 and black for 0.
void PlainColours(HDC dc) {
  SetBkColor(dc, RGB(255, 255, 255));
  SetTextColor(dc, RGB(0, 0, 0));
}

}  // namespace

void DrawTransparent(HDC dest, int x, int y, int w, int h, HDC src, COLORREF transparent, HDC cover, bool opaque) {
  if (w <= 0 || h <= 0) return;
  if (opaque) {
    BitBlt(dest, x, y, w, h, src, 0, 0, SRCCOPY);
    if (cover) PatBlt(cover, x, y, w, h, BLACKNESS);
    return;
  }
  // Mask: 1 (white) where the source has the transparent colour.
  MemoryPicture mask(dest, w, h, true);
  COLORREF old_bk = SetBkColor(src, transparent);
  BitBlt(mask.dc, 0, 0, w, h, src, 0, 0, SRCCOPY);
  SetBkColor(src, old_bk);

  // The destination where the mask is white, black elsewhere.
  MemoryPicture work(dest, w, h, false);
  BitBlt(work.dc, 0, 0, w, h, dest, x, y, SRCCOPY);
  PlainColours(work.dc);
  BitBlt(work.dc, 0, 0, w, h, mask.dc, 0, 0, SRCAND);

  // The source where the mask is black, black elsewhere.
  MemoryPicture layer(dest, w, h, false);
  BitBlt(layer.dc, 0, 0, w, h, src, 0, 0, SRCCOPY);
  PlainColours(layer.dc);
  BitBlt(layer.dc, 0, 0, w, h, mask.dc, 0, 0, 0x00220326);  // DSna: layer AND NOT mask

  BitBlt(work.dc, 0, 0, w, h, layer.dc, 0, 0, SRCINVERT);
  BitBlt(dest, x, y, w, h, work.dc, 0, 0, SRCCOPY);
  if (cover) {
    COLORREF bk = SetBkColor(cover, RGB(255, 255, 255));
    COLORREF text = SetTextColor(cover, RGB(0, 0, 0));
    BitBlt(cover, x, y, w, h, mask.dc, 0, 0, SRCAND);
    SetBkColor(cover, bk);
    SetTextColor(cover, text);
  }
}

}  // namespace imagekit
