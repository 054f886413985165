// winstrip.cpp -- the title strip along the bottom of each view (class
// "Text"): a name and detail in raised yellow letters, or the snapping
// pictures; the label of the running tool's value bar; the strip's widgets.
//
// The strip's record hangs in window word 0 of its view. The view is
// destroyed before its strip, so the record and the strip's font go
// together in winFreeStrip, and the strip never reads the record while it
// is being destroyed.
#include <windows.h>

#include <cstring>

#include "core/above/widgets.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "ui/shell/winchrome.h"
#include "ui/win32/winguard.h"
#include "ui/win32/winshell.h"

namespace {

// One view's strip.
struct TitleStrip {
  HWND window;
  HFONT font;
  HBITMAP pictures[WIN_STRIP_PICTURES];
  uint32_t pictureBits;
  int32_t textLeft;    // x where the text area starts, past the widgets
  int32_t childRight;  // x just right of the value bar, 0 without one
};

// The snapping pictures, bitmaps 213 to 218, shared by all strips.
constexpr int kFirstPicture = 213;
HBITMAP sPictures[WIN_STRIP_PICTURES] = {};
bool sPicturesLoaded = false;

constexpr COLORREF kBackground = RGB(1, 0, 0);
constexpr COLORREF kLayers[3] = {RGB(64, 96, 96), RGB(128, 128, 128), RGB(255, 255, 0)};
constexpr int kTextMax = 128;
constexpr int kLabelMax = 255;

TitleStrip* stripOfView(HWND view) {
  return view ? reinterpret_cast<TitleStrip*>(GetWindowLongPtrA(view, 0)) : nullptr;
}

TitleStrip* currentStrip(void) {
  return gWindow ? stripOfView(static_cast<HWND>(gWindow->viewHwnd)) : nullptr;
}

void loadPictures(void) {
  if (sPicturesLoaded) return;
  sPicturesLoaded = true;
  for (int i = 0; i < WIN_STRIP_PICTURES; ++i)
    sPictures[i] = LoadBitmapA(static_cast<HINSTANCE>(hInstOrlun),
                               MAKEINTRESOURCEA(kFirstPicture + i));
}

HFONT makeStripFont(HWND strip) {
  LOGFONTA lf = {};
  if (!SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof lf, &lf, 0)) return nullptr;
  HDC dc = GetDC(strip);
  lf.lfHeight = GetDeviceCaps(dc, LOGPIXELSY) * 12 / 72;
  ReleaseDC(strip, dc);
  return CreateFontIndirectA(&lf);
}

// The box the strip draws in: its client area less the borders.
RECT stripBox(HWND strip) {
  RECT box;
  GetClientRect(strip, &box);
  const int cx = GetSystemMetrics(SM_CXBORDER), cy = GetSystemMetrics(SM_CYBORDER);
  box.left += 9 * cx;
  box.right -= 9 * cx;
  box.top += 3 * cy;
  box.bottom -= 3 * cy;
  return box;
}

// A text in three layers at x, y of layer 0, clipped to the box.
void drawRaised(HDC dc, const RECT& box, int x0, int y0, const char* text, int n) {
  SetBkColor(dc, kBackground);
  for (int layer = 0; layer < 3; ++layer) {
    SetTextColor(dc, kLayers[layer]);
    const UINT options = layer == 0 ? ETO_CLIPPED | ETO_OPAQUE : ETO_CLIPPED;
    ExtTextOutA(dc, x0 - layer, y0 - layer, options, &box, text, UINT(n), nullptr);
  }
}

void paintStrip(HWND strip, HDC dc, TitleStrip* ts) {
  RECT box = stripBox(strip);
  if (ts->pictureBits) {
    int xs[WIN_STRIP_PICTURES];
    const int n = winStripPictureX(ts->pictureBits, box.right, xs);
    HDC mem = CreateCompatibleDC(dc);
    int k = 0;
    for (int i = 0; i < WIN_STRIP_PICTURES && k < n; ++i) {
      if (!(ts->pictureBits & (1u << i))) continue;
      HBITMAP pic = ts->pictures[i];
      const int x = xs[k++];
      if (!pic || !mem) continue;
      HGDIOBJ old = SelectObject(mem, pic);
      BitBlt(dc, x, box.top, WIN_STRIP_PICTURE_SIZE, WIN_STRIP_PICTURE_SIZE, mem, 0, 0, SRCCOPY);
      SelectObject(mem, old);
    }
    if (mem) DeleteDC(mem);
    return;
  }
  char text[kTextMax + 1];
  const int n = GetWindowTextA(strip, text, sizeof text);
  HGDIOBJ oldFont = ts->font ? SelectObject(dc, ts->font) : nullptr;
  SIZE size = {};
  GetTextExtentPoint32A(dc, text, n, &size);
  const int cx = GetSystemMetrics(SM_CXBORDER);
  const int x = winStripTextRightX(box.right, cx, size.cx, 0);
  // The first layer clears the whole box; the text starts past the widgets.
  RECT clip = box;
  if (ts->textLeft > clip.left) clip.left = ts->textLeft;
  drawRaised(dc, clip, x, box.top + 2, text, n);
  SetBkMode(dc, OPAQUE);
  if (oldFont) SelectObject(dc, oldFont);
}

// The label of the value bar, left in the box; the width it takes.
int drawStripLabel(HWND strip, HDC dc, TitleStrip* ts, const char* text) {
  RECT box = stripBox(strip);
  HGDIOBJ oldFont = ts->font ? SelectObject(dc, ts->font) : nullptr;
  const int n = int(std::strlen(text));
  SIZE size = {};
  GetTextExtentPoint32A(dc, text, n, &size);
  const int cx = GetSystemMetrics(SM_CXBORDER);
  const int width = winStripLabelWidth(cx, size.cx);
  // The label clears only its own room: the strip's text at the right end
  // stays.
  if (box.right > box.left + width) box.right = box.left + width;
  drawRaised(dc, box, winStripLabelX(box.left, cx, 0), box.top + 2, text, n);
  if (oldFont) SelectObject(dc, oldFont);
  return width;
}

HWND firstVisibleChild(HWND strip) {
  for (HWND c = GetTopWindow(strip); c; c = GetWindow(c, GW_HWNDNEXT))
    if (IsWindowVisible(c)) return c;
  return nullptr;
}

// Labels the value bar and moves it right of its label.
void placeValueBar(HWND strip, HDC dc, TitleStrip* ts) {
  HWND child = firstVisibleChild(strip);
  if (!child) {
    ts->childRight = 0;
    return;
  }
  char text[kLabelMax + 1];
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, strip, reinterpret_cast<POINT*>(&r), 2);
  if (GetWindowTextA(child, text, sizeof text) > 0) {
    RECT client;
    GetClientRect(strip, &client);
    const int left = client.left + drawStripLabel(strip, dc, ts, text);
    if (left != r.left) {
      SetWindowPos(child, nullptr, left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      r.right += left - r.left;
    }
  }
  ts->childRight = r.right + 2;
}

void drawStripWidgets(HWND strip) {
  WindowRec* w = gWindow;
  if (!w || GetParent(strip) != static_cast<HWND>(w->viewHwnd)) return;
  windClearPendingWidgets(WIDGET_KIND_STRIP);
  ToolContext* ctx = gTargetContext ? gTargetContext : gTopContext;
  widgetDrawContext(ctx, WIDGET_KIND_STRIP);
}

LRESULT stripCreate(HWND strip, UINT msg, WPARAM wp, LPARAM lp) {
  TitleStrip* ts = stripOfView(GetParent(strip));
  HFONT font = makeStripFont(strip);
  if (ts) {
    ts->window = strip;
    ts->font = font;
    ts->textLeft = ts->childRight = 0;
  }
  HDC dc = GetDC(strip);
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  if (old) SelectObject(dc, old);
  ReleaseDC(strip, dc);
  const int height = winStripHeight(tm.tmHeight, GetSystemMetrics(SM_CYBORDER));
  SetWindowLongPtrA(strip, GWLP_USERDATA, height);
  RECT view;
  GetClientRect(GetParent(strip), &view);
  SetWindowPos(strip, nullptr, 0, 0, view.right, height, SWP_NOZORDER | SWP_NOMOVE);
  if (!ts && font) DeleteObject(font);
  return DefWindowProcA(strip, msg, wp, lp);
}

LRESULT stripMessage(HWND strip, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      return stripCreate(strip, msg, wp, lp);
    case WM_SETTEXT: {
      DefWindowProcA(strip, msg, wp, lp);
      TitleStrip* ts = stripOfView(GetParent(strip));
      RECT r;
      GetClientRect(strip, &r);
      if (ts && ts->textLeft > r.left) r.left = ts->textLeft;
      InvalidateRect(strip, &r, TRUE);
      UpdateWindow(strip);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(strip, &ps);
      TitleStrip* ts = stripOfView(GetParent(strip));
      if (ts) {
        paintStrip(strip, dc, ts);
        placeValueBar(strip, dc, ts);
      }
      EndPaint(strip, &ps);
      // The widgets are drawn exclusive-or: only over a background just
      // painted, so a new text (which repaints right of them) keeps them.
      if (!ts || ps.rcPaint.left <= 0 || ps.rcPaint.left < ts->textLeft) drawStripWidgets(strip);
      return 0;
    }
  }
  return DefWindowProcA(strip, msg, wp, lp);
}

}  // namespace

bool winRegisterTextClass(HINSTANCE instance) {
  WNDCLASSA wc = {};
  wc.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = winStripProc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = instance;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = WIN_CLASS_STRIP;
  return RegisterClassA(&wc) != 0;
}

void winFreeStripPictures(void) {
  for (HBITMAP& b : sPictures) {
    if (b) DeleteObject(b);
    b = nullptr;
  }
  sPicturesLoaded = false;
}

LRESULT CALLBACK winStripProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return winGuardProc([&] { return stripMessage(hwnd, msg, wp, lp); });
}

void winCreateStrip(HWND view, HINSTANCE instance) {
  auto* ts = static_cast<TitleStrip*>(AllocSafe(1, sizeof(TitleStrip)));
  loadPictures();
  std::memcpy(ts->pictures, sPictures, sizeof sPictures);
  SetWindowLongPtrA(view, 0, reinterpret_cast<LONG_PTR>(ts));
  CreateWindowExA(0, WIN_CLASS_STRIP, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  0, 0, 0, 0, view, nullptr, instance, nullptr);
}

void winFreeStrip(HWND view) {
  TitleStrip* ts = stripOfView(view);
  if (!ts) return;
  SetWindowLongPtrA(view, 0, 0);
  if (ts->font) DeleteObject(ts->font);
  FreeSafe(ts);
}

HWND winStripWindow(HWND view) {
  TitleStrip* ts = stripOfView(view);
  return ts ? ts->window : nullptr;
}

int winStripHeightOf(HWND view) {
  HWND strip = winStripWindow(view);
  return strip ? int(GetWindowLongPtrA(strip, GWLP_USERDATA)) : 0;
}

int winStripChildRight(HWND view) {
  TitleStrip* ts = stripOfView(view);
  return ts ? ts->childRight : 0;
}

void winSetStripTextLeft(HWND view, int x) {
  if (TitleStrip* ts = stripOfView(view)) ts->textLeft = x;
}

void winLayoutStrip(HWND view, SIZE* size) {
  HWND strip = winStripWindow(view);
  if (!strip) return;
  const int height = winStripHeightOf(view);
  MoveWindow(strip, 0, size->cy - height, size->cx, height, TRUE);
  size->cy -= height;
  if (size->cy < 0) size->cy = 0;
  // Drawing on the view must never cover the strip.
  HDC dc = GetDC(view);
  SelectClipRgn(dc, nullptr);
  ExcludeClipRect(dc, 0, size->cy, size->cx, size->cy + height);
  ReleaseDC(view, dc);
}

void winSetStripText(int, const char* text, const char* detail) {
  HWND strip = gWindow ? winStripWindow(static_cast<HWND>(gWindow->viewHwnd)) : nullptr;
  if (!strip) return;
  SetWindowTextA(strip, winStripTitle(text, detail).c_str());
}

void winSetStripPictures(uint32_t bits) {
  TitleStrip* ts = currentStrip();
  if (!ts) return;
  ts->pictureBits = bits & ((1u << WIN_STRIP_PICTURES) - 1);
  if (ts->window) InvalidateRect(ts->window, nullptr, TRUE);
}
