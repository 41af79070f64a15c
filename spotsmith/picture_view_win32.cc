/*
 * Implements the main picture window. Painting draws the session's composed pixels, plus the
 * region outline in region mode, into an off-screen bitmap that is then copied to the screen in
 * one step. The region editor's mode decides where input goes. In mode 0, mouse and arrow keys
 * move or drag the current layer through the session. In mode 1, mouse events go to the region
 * editor, and its reaction is passed back to the session. Creating the window also sizes the
 * session's canvas to the fixed picture size.
 */
#include "picture_view_win32.h"

#include <windowsx.h>

#include <cmath>

#include "picture_decode_win32.h"
#include "session_win32.h"
#include "view_window_win32.h"

namespace spotsmith {

HWND PictureView::Create(HWND parent, int id) {
  HWND h = CreateChild(kPictureClass, parent, id, WS_TABSTOP, WS_EX_CLIENTEDGE);
  session_.ResizeCanvas(kPictureWidth, kPictureHeight);
  return h;
}

void PictureView::Redraw() {
  // FALSE skips erasing, and UpdateWindow paints at once instead of waiting for a queued WM_PAINT.
  InvalidateRect(hwnd(), nullptr, FALSE);
  UpdateWindow(hwnd());
}

void PictureView::Paint(HDC dc) {
  const Pixels& p = session_.composed();
  RECT client{};
  GetClientRect(hwnd(), &client);
  // The picture and the outline go to a memory bitmap first, so a drag does
  // not flicker.
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bmp = CreateCompatibleBitmap(dc, client.right, client.bottom);
  HGDIOBJ old = SelectObject(mem, bmp);
  FillRect(mem, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  if (!p.empty()) {
    BITMAPINFO bi = winkit::TopDownDib32(p.width, p.height);
    // The pixels are drawn unscaled from the top-left corner, and any client area beyond them
    // stays white.
    SetDIBitsToDevice(mem, 0, 0, static_cast<DWORD>(p.width), static_cast<DWORD>(p.height), 0, 0, 0,
                      static_cast<UINT>(p.height), p.data.data(), &bi, DIB_RGB_COLORS);
  }
  if (session_.region().mode() == 1) DrawOutline(mem, session_.region().Outline());
  BitBlt(dc, 0, 0, client.right, client.bottom, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
}

void PictureView::DrawOutline(HDC dc, const RegionOutline& o) {
  if (o.shape == RegionOutline::kNone) return;
  HPEN pen = CreatePen(PS_SOLID, 1, colour_);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  switch (o.shape) {
    case RegionOutline::kBox:
      // The corners may come in either order. The +1 includes the far corner, because Rectangle
      // leaves out its right and bottom edges.
      Rectangle(dc, std::min(o.p0.x, o.p1.x), std::min(o.p0.y, o.p1.y), std::max(o.p0.x, o.p1.x) + 1,
                std::max(o.p0.y, o.p1.y) + 1);
      break;
    case RegionOutline::kCircle: {
      // The radius is rounded to whole pixels, and the +1 makes the bounding box include the far
      // edge.
      const int r = static_cast<int>(std::lround(o.radius));
      Ellipse(dc, o.p0.x - r, o.p0.y - r, o.p0.x + r + 1, o.p0.y + r + 1);
      break;
    }
    case RegionOutline::kPolyline: {
      std::vector<POINT> pts;
      for (const Point& p : o.polyline) pts.push_back({p.x, p.y});
      // An open polygon ends at its loose end, while a closed one already repeats the first vertex
      // at the end.
      Polyline(dc, pts.data(), static_cast<int>(pts.size()));
      break;
    }
    case RegionOutline::kNone:
      break;
  }
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(pen);
}

void PictureView::Mouse(UINT msg, WPARAM wp, LPARAM lp) {
  const Point p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  const bool left = (wp & MK_LBUTTON) != 0;
  ViewWindow& view = session_.view();
  RegionEditor& region = session_.region();
  if (msg == WM_LBUTTONDOWN) {
    SetFocus(hwnd());
    // Capture keeps moves and the release coming after the pointer leaves the window, so a drag
    // can finish outside it.
    SetCapture(hwnd());
  }
  if (msg == WM_LBUTTONUP) ReleaseCapture();
  if (region.mode() == 0) {
    if (msg == WM_MOUSEMOVE) {
      view.ShowPointer(p.x, p.y);
      if (left) {
        session_.DragCurrent(p.x, p.y);
      } else {
        // A move without the left button ends any drag, so a release missed elsewhere cannot leave
        // a drag running.
        session_.EndDrag();
      }
    } else if (msg == WM_LBUTTONUP) {
      session_.EndDrag();
    }
    return;
  }
  switch (msg) {
    case WM_MOUSEMOVE:
      view.ShowPointer(p.x, p.y);
      session_.React(region.MouseMove(p, left));
      break;
    case WM_LBUTTONUP:
      session_.React(region.LeftButtonUp(p));
      break;
    case WM_LBUTTONDBLCLK:
      session_.React(region.DoubleClick());
      view.BlankPointer();
      break;
    default:
      break;
  }
}

LRESULT PictureView::OnMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd(), &ps);
      Paint(dc);
      EndPaint(hwnd(), &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      // Returning 1 reports the background as erased; Paint fills the whole client area itself,
      // which avoids flicker.
      return 1;
    case WM_GETDLGCODE:
      // Arrow keys are claimed here so the dialog manager does not use them to move focus.
      return DLGC_WANTARROWS;
    case WM_SETCURSOR:
      if (LOWORD(lp) == HTCLIENT) {
        // arrow_ selects the plain arrow cursor; otherwise the move cursor is shown over the
        // client area.
        SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(arrow_ ? IDC_ARROW : IDC_SIZEALL)));
        return TRUE;
      }
      break;
    case WM_KEYDOWN: {
      // Arrow keys move a layer only in offset mode; in region mode they fall through to default
      // handling.
      if (session_.region().mode() != 0) break;
      // A negative GetKeyState means shift is held down at this moment.
      const bool shift = GetKeyState(VK_SHIFT) < 0;
      Arrow arrow;
      switch (wp) {
        case VK_LEFT: arrow = Arrow::kLeft; break;
        case VK_RIGHT: arrow = Arrow::kRight; break;
        case VK_UP: arrow = Arrow::kUp; break;
        case VK_DOWN: arrow = Arrow::kDown; break;
        default: return Default(msg, wp, lp);
      }
      const Step s = PictureStep(arrow, shift);
      session_.MoveCurrent(s.dx, s.dy);
      return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      Mouse(msg, wp, lp);
      return 0;
    default:
      break;
  }
  return Default(msg, wp, lp);
}

}  // namespace spotsmith
