// winwidgets.cpp -- the Windows side of widgets: which widget lies under
// the pointer, drawing its picture and its highlight, and its tooltip.
//
// Ports name windows: 0 the current view, -1 its title strip, any other
// value a palette's (or a dialog item's) window handle.
#include <windows.h>
#include <commctrl.h>

#include "core/above/dragdrop.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "ui/draw/bmap.h"
#include "ui/draw/dev.h"
#include "ui/shell/winchrome.h"
#include "ui/shell/winwidgets.h"
#include "ui/win32/winshell.h"
#include "ui/win32/winwidgets.h"

namespace {

constexpr int kHelpTextMax = 256;
constexpr int kViewColor = 13;      // the view's outline
constexpr int kViewDragColor = 16;  // the same while a drag runs

HWND currentView(void) { return gWindow ? static_cast<HWND>(gWindow->viewHwnd) : nullptr; }

// The drag state of the drag layer: 1 while a drag of shapes, materials,
// files or addresses runs.
bool dragUnderWay(void) { return dragActive(); }

RECT rectOf(const BOITE_2D& b) { return {b.left, b.top, b.right, b.bottom}; }

// The placed box grown by 2 pixels, clipped to the window's client area:
// where a strip or palette highlight is framed. False when nothing is left.
bool highlightRect(HWND window, const Widget* w, RECT* out) {
  RECT grown = rectOf(w->place), client;
  InflateRect(&grown, 2, 2);
  GetClientRect(window, &client);
  return IntersectRect(out, &grown, &client) != 0;
}

// The widget's highlight picture, the one of the same name with the
// extension ".HLT", into out; false when there is none.
bool widgetLoadHighlightPicture(const Widget* w, Bmap* out) {
  *out = Bmap{};
  return w->bmap && devLoadHighlightBmap(w->bmap, out);
}

// The exclusive-or outline of the placed box on the view; drawn twice it
// is gone.
void viewOutline(const Widget* w) {
  const BOITE_2D& p = w->place;
  devSetWriteMode(DEV_MODE_XOR);
  devSetColor(dragUnderWay() ? kViewDragColor : kViewColor);
  devFrameRect(p.left - 1, p.top - 1, p.right - p.left + 1, p.bottom - p.top + 1);
  devSetWriteMode(DEV_MODE_COPY);
}

// A picture centred in the placed box, at its own size.
void drawCentred(HWND window, const Widget* w, const Bmap* picture, int mode) {
  const BOITE_2D& p = w->place;
  devStretchBmap(window, p.left + (p.right - p.left - picture->width) / 2,
                 p.top + (p.bottom - p.top - picture->height) / 2, picture->width, picture->height,
                 picture, mode);
}

bool shownOf(const Widget* w) { return !(w->flags & WIDGET_FLAG_HIDDEN); }

// The highlight with its own picture: over a black box in the strip or a
// palette, resampled to the box when its size differs; on the view
// exclusive-or over the normal picture drawn out, so that drawing it again
// restores the view.
void pictureHighlight(HWND window, Widget* w, const Bmap* picture) {
  if (w->port != 0) {
    const BOITE_2D& p = w->place;
    const int width = p.right - p.left, height = p.bottom - p.top;
    HDC dc = GetDC(window);
    if (!dc) return;
    PatBlt(dc, p.left, p.top, width, height, BLACKNESS);
    ReleaseDC(window, dc);
    if (picture->width != width || picture->height != height)
      devStretchBmap(window, p.left, p.top, width, height, picture, DEV_BMAP_COPY);
    else
      drawCentred(window, w, picture, DEV_BMAP_COPY);
    return;
  }
  widgetDrawPicture(w, DEV_BMAP_XOR, shownOf(w));
  drawCentred(window, w, picture, DEV_BMAP_XOR);
}

void frameHighlight(HWND window, const Widget* w) {
  RECT r;
  if (!highlightRect(window, w, &r)) return;
  HBRUSH brush = CreateSolidBrush(dragUnderWay() ? RGB(0, 0, 255) : RGB(255, 255, 0));
  if (!brush) return;
  HDC dc = GetDC(window);
  if (dc) {
    FrameRect(dc, &r, brush);
    ReleaseDC(window, dc);
  }
  DeleteObject(brush);
}

// A tool description of the widget's window. Its size is the structure's
// own (the 40 bytes of 32-bit Windows are too few for 64-bit pointers).
TOOLINFOA toolOf(HWND window) {
  TOOLINFOA ti = {};
  ti.cbSize = sizeof(TOOLINFOA);
  ti.hwnd = window;
  ti.uId = WIN_WIDGET_TOOL_ID;
  return ti;
}

}  // namespace

// ---- The placement's questions, answered from the windows -----------------------

bool winStripArea(int* childRight, int* height) {
  HWND view = currentView();
  HWND strip = view ? winStripWindow(view) : nullptr;
  if (!strip) return false;
  RECT r;
  GetClientRect(strip, &r);
  *childRight = winStripChildRight(view);
  *height = r.bottom - r.top;
  return true;
}

int winPaletteCellSize(uint32_t kinds) {
  for (PaletteWindow* p : winPaletteWindows)
    if (p && (p->kinds & kinds)) return p->pictureSize;
  return 0;
}

uint32_t winPaletteKindsOfPort(intptr_t port) {
  HWND window = reinterpret_cast<HWND>(port);
  if (port == 0 || port == -1 || !winToolbarAtom || !IsWindow(window) ||
      ATOM(GetClassLongA(window, GCW_ATOM)) != winToolbarAtom)
    return 0;
  for (PaletteWindow* p : winPaletteWindows)
    if (p && p->window == window) return p->kinds;
  return 0;
}

int winWidgetFlagsAt(intptr_t port, int x, int y) {
  const Widget* w = widgetFindInPort(255, x, y, port);
  return w ? int(w->flags) : -1;
}

bool winPointerAt(int32_t* x, int32_t* y, intptr_t* port) {
  POINT pt;
  if (!GetCursorPos(&pt)) return false;
  HWND window = WindowFromPoint(pt);
  if (!window) return false;
  POINT inWindow = pt;
  ScreenToClient(window, &inWindow);
  if (HWND child = ChildWindowFromPoint(window, inWindow)) window = child;
  ScreenToClient(window, &pt);
  *x = pt.x;
  *y = pt.y;
  *port = winPortOfWindow(window);
  return true;
}

// The picture at the size of its placed box, dimmed when the widget is not
// shown.
void widgetDrawPicture(Widget* w, int mode, bool shown) {
  if (!w) return;
  HWND window = winWindowOfPort(w->port);
  if (!window) return;
  if (w->port == -1)
    winSetStripTextLeft(currentView(), w->place.left + (w->box.right - w->box.left) + 2);
  const BOITE_2D& p = w->place;
  devStretchBmap(window, p.left, p.top, p.right - p.left, p.bottom - p.top, w->bmap,
                 mode | (shown ? 0 : DEV_BMAP_DIM));
}

void widgetDrawHighlight(Widget* w) {
  HWND window = w && currentView() ? winWindowOfPort(w->port) : nullptr;
  if (!window) return;
  Bmap picture;
  if (widgetLoadHighlightPicture(w, &picture)) {
    pictureHighlight(window, w, &picture);
    devFreeBmap(&picture);
  } else if (w->port == 0) {
    viewOutline(w);
  } else {
    frameHighlight(window, w);
  }
}

void widgetEraseHighlight(Widget* w) {
  HWND window = w && currentView() ? winWindowOfPort(w->port) : nullptr;
  if (!window) return;
  if (w->port != 0) {
    RECT r;
    if (highlightRect(window, w, &r)) InvalidateRect(window, &r, TRUE);
  } else if (Bmap picture; widgetLoadHighlightPicture(w, &picture)) {
    drawCentred(window, w, &picture, DEV_BMAP_XOR);
    widgetDrawPicture(w, DEV_BMAP_XOR, shownOf(w));
    devFreeBmap(&picture);
  } else {
    viewOutline(w);
  }
}

void widgetAddTooltip(Widget* w) {
  HWND window = w ? winWindowOfPort(w->port) : nullptr;
  if (!window || !winTooltip) return;
  char text[kHelpTextMax];
  TOOLINFOA ti = toolOf(window);
  ti.lpszText = text;  // the control copies the tool's text here
  if (SendMessageA(winTooltip, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&ti))) return;
  if (!w->helpMsg) return;
  StripMenuAccelerator(msgGetMessage(w->helpMsg), text, sizeof text);
  ti = toolOf(window);
  ti.rect = rectOf(w->place);
  ti.lpszText = text;
  SendMessageA(winTooltip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}

void widgetRemoveTooltip(Widget* w) {
  HWND window = w ? winWindowOfPort(w->port) : nullptr;
  if (!window || !winTooltip || !w->helpMsg) return;
  TOOLINFOA ti = toolOf(window);
  SendMessageA(winTooltip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
}
