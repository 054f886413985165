// shellcheck.cpp -- checks the shell's side of widgets on real windows:
// placement in the title strip, a palette and the view, the widget found
// under a point or the cursor, its picture drawn at its placed size and
// dimmed when hidden, the highlight frame and its erasure, and the tooltip
// tool of a widget's window; and the splash window of the start-up.
//
// It makes the least the shell needs: a top window without a frame, a view
// child that makes, lays out and frees its strip with the shell's own
// functions, a value bar in the strip, one palette of the shell's palette
// class and the tooltip control. Widgets carry small DIB pictures.
//
// Prints one line per case ("PASS name" or "FAIL name: why") and a total;
// exits 0 only when every case passed.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/drawdev.h"
#include "core/eventmgr.h"
#include "core/shell.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_dib.h"
#include "geomkern/gk_mem.h"
#include "ui/draw/bmap.h"
#include "ui/draw/dev.h"
#include "core/above/helpline.h"
#include "tests/support/fakes/widgets.h"
#include "ui/shell/winwidgets.h"

#include <windows.h>
#include <commctrl.h>

#include "ui/win32/gdidev.h"
#include "ui/win32/winshell.h"
#include "ui/win32/winwidgets.h"
#include "tests/e2e/win32/widgetprobe.h"

namespace {

constexpr int kViewWidth = 640, kViewHeight = 480;
constexpr int kPaletteX = 700, kPaletteSize = 100;
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// ---- Windows ---------------------------------------------------------------------

WindowRec sWindow{};

// The view as the program's: its strip made, laid out and freed with it.
LRESULT CALLBACK viewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      winCreateStrip(hwnd, static_cast<HINSTANCE>(hInstOrlun));
      break;
    case WM_SIZE: {
      SIZE size = {LOWORD(lp), HIWORD(lp)};
      winLayoutStrip(hwnd, &size);
      // The window record keeps the size left above the strip.
      sWindow.viewWidth = size.cx;
      sWindow.viewHeight = size.cy;
      break;
    }
    case WM_DESTROY:
      winFreeStrip(hwnd);
      break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

ATOM registerClass(const char* name, WNDPROC proc, int extra) {
  WNDCLASSA wc = {};
  wc.style = CS_OWNDC;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = extra;
  wc.hInstance = static_cast<HINSTANCE>(hInstOrlun);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = name;
  return RegisterClassA(&wc);
}

ApplRecord sAppl{};
ToolContext sTop{};
PaletteWindow sPalette{};

// The context's widgets of the mask's kinds, drawn where their windows
// paint them (the widget manager's drawing, as far as the check needs it).
void drawContext(ToolContext* context, int mask) {
  for (int i = 0; context && context->widgets && context->widgets[i]; ++i) {
    Widget* w = context->widgets[i];
    if (w->kind & uint32_t(mask)) widgetDrawPicture(w, w->port == 0 ? 6 : 3, true);
  }
}

bool setUp(HWND* top, HWND* view, HWND* strip, HWND* palette) {
  hInstOrlun = GetModuleHandleA(nullptr);
  InitCommonControls();
  if (!winRegisterTextClass(static_cast<HINSTANCE>(hInstOrlun))) return false;
  if (!registerClass("CheckTop", DefWindowProcA, 0)) return false;
  if (!registerClass("CheckView", viewProc, sizeof(LONG_PTR))) return false;
  winToolbarAtom = registerClass(WIN_CLASS_TOOLBAR, winPaletteProc, 0);
  if (!winToolbarAtom) return false;

  *top = CreateWindowExA(0, "CheckTop", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                         kViewWidth, kViewHeight, nullptr, nullptr,
                         static_cast<HINSTANCE>(hInstOrlun), nullptr);
  if (!*top) return false;
  hWndOrlun = *top;
  sWindow.viewHwnd = nullptr;
  gWindow = &sWindow;
  gOrlun = &sAppl;
  gTopContext = &sTop;
  *view = CreateWindowExA(0, "CheckView", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                          kViewWidth, kViewHeight, *top, nullptr,
                          static_cast<HINSTANCE>(hInstOrlun), nullptr);
  if (!*view) return false;
  sWindow.viewHwnd = *view;
  sWindow.drawDC = GetDC(*view);
  *strip = winStripWindow(*view);
  if (!*strip) return false;
  // A value bar, labelled and moved right of its label by the strip.
  CreateWindowExA(0, "STATIC", "Bar", WS_CHILD | WS_VISIBLE, 0, 2, 60, 20, *strip, nullptr,
                  static_cast<HINSTANCE>(hInstOrlun), nullptr);

  sPalette.number = 2;
  sPalette.kinds = WIDGET_KIND_VIEW_PAL;
  sPalette.prefSlot = -1;
  sPalette.pictureSize = 22;
  *palette = CreateWindowExA(WS_EX_TOOLWINDOW, WIN_CLASS_TOOLBAR, "", WS_POPUP | WS_VISIBLE,
                             kPaletteX, 0, kPaletteSize, kPaletteSize, *top, nullptr,
                             static_cast<HINSTANCE>(hInstOrlun), nullptr);
  if (!*palette) return false;
  sPalette.window = *palette;
  SetWindowLongPtrA(*palette, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&sPalette));
  winPaletteWindows[1] = &sPalette;

  winTooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, *top,
                               nullptr, static_cast<HINSTANCE>(hInstOrlun), nullptr);
  if (!winTooltip) return false;

  shellInstall(winShellOps());
  drawDevInstall(winGdiDevice());
  {
    HDC screen = GetDC(nullptr);
    devGetDeviceCaps(screen, &devCaps);
    ReleaseDC(nullptr, screen);
  }
  fakeWidgets().widgetDrawContext = drawContext;
  pump();
  UpdateWindow(*strip);
  return true;
}

// ---- Widgets ----------------------------------------------------------------------

// A picture of one colour as a packed 24-bit DIB of the kernel's, so that
// it can be resampled.
Bmap* solidPicture(int width, int height, COLORREF colour) {
  void* dib = CreateDIB(width, height, 24, nullptr);
  GkDibInfo d;
  gkDibInfo(dib, &d);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = d.pixels + size_t(y) * size_t(d.stride) + size_t(x) * 3;
      p[0] = GetBValue(colour);
      p[1] = GetGValue(colour);
      p[2] = GetRValue(colour);
    }
  auto* b = new Bmap{};
  b->width = width;
  b->height = height;
  b->depth = 24;
  b->size = int32_t(d.stride * height);
  b->dib = dib;
  return b;
}

Widget* newWidget(uint32_t kind, intptr_t port, int size, int32_t helpMsg) {
  auto* w = new Widget{};
  w->kind = kind;
  w->port = port;
  w->box = {0, 0, int16_t(size), int16_t(size)};
  w->bmap = solidPicture(size, size, kRed);
  w->helpMsg = helpMsg;
  w->ctxtId = -1;
  return w;
}


// ---- Tooltips ----------------------------------------------------------------------

int toolCount(void) { return int(SendMessageA(winTooltip, TTM_GETTOOLCOUNT, 0, 0)); }

// ---- Cases ------------------------------------------------------------------------------

void checkPlacement(HWND view, HWND strip, Widget* s1, Widget* s2, Widget** cells,
                    Widget* corner) {
  RECT sr;
  GetClientRect(strip, &sr);
  const int childRight = winStripChildRight(view);
  widgetPlaceFirst(s1, 0);
  widgetPlaceNext(s1, s2, 1);
  check("strip widgets start right of the value bar",
        childRight > 0 && s1->place.left == childRight &&
            s1->place.top == (sr.bottom - 16) / 2,
        format("child right %d, ", childRight) + placeText(s1));
  check("the next strip widget is 5 pixels further", s2->place.left == s1->place.right + 5,
        placeText(s2));

  for (int i = 0; i < 7; ++i) {
    if (i == 0) widgetPlaceFirst(cells[i], i);
    else widgetPlaceNext(cells[i - 1], cells[i], i);
  }
  check("the second palette cell", cells[1]->place.left == 1 + 26 + 4 && cells[1]->place.top == 5,
        placeText(cells[1]));
  check("the seventh palette cell is row 2, column 0",
        cells[6]->place.left == 5 && cells[6]->place.top == 1 + 56, placeText(cells[6]));

  RECT vr;
  GetClientRect(view, &vr);
  const int viewHeight = vr.bottom - winStripHeightOf(view);
  widgetPlaceFirst(corner, 0);
  check("the corner button sits above the strip",
        corner->place.left == vr.right - 40 - 2 && corner->place.bottom == viewHeight - 2,
        format("view %d x %d, ", int(vr.right), viewHeight) + placeText(corner));
}

// The widget under a point of a port, as the context manager looks it up:
// the point is the last pointer event's, in the input state.
Widget* findAt(int mask, POINT point, intptr_t port) {
  EvtInputState input = {};
  input.mouseX = point.x;
  input.mouseY = point.y;
  evtSetInputState(&input);
  return widgetFindAt(mask, &port);
}

void checkFinding(HWND palette, Widget* s2, Widget* cell, Widget* corner) {
  const intptr_t strip = -1, view = 0, pal = reinterpret_cast<intptr_t>(palette);
  const POINT inStrip = {s2->place.left + 3, s2->place.top + 3};
  const POINT inCell = {cell->place.left + 10, cell->place.top + 10};
  const POINT inCorner = {corner->place.left + 5, corner->place.top + 5};
  check("found in the strip", findAt(255, inStrip, strip) == s2);
  const POINT beside = {s2->place.right + 2, s2->place.top + 3};
  check("nothing beside it", findAt(255, beside, strip) == nullptr);
  check("the view ignores strip kinds", findAt(255, inStrip, view) == nullptr);
  check("found in the palette", findAt(255, inCell, pal) == cell);
  check("the palette keeps its own kinds", findAt(16, inCell, pal) == nullptr);
  check("found on the view", findAt(0, inCorner, view) == corner);

  // Under the cursor: the palette's window, in its client coordinates.
  POINT screen = inCell;
  ClientToScreen(palette, &screen);
  SetCursorPos(screen.x, screen.y);
  pump();
  POINT now;
  GetCursorPos(&now);
  check("found under the cursor", widgetFindAt(255, nullptr) == cell,
        format("cursor at (%d, %d) for (%d, %d)", now.x, now.y, screen.x, screen.y));
  cell->flags |= WIDGET_FLAG_HIDDEN;
  check("a hidden widget is never found", widgetFindAt(255, nullptr) == nullptr);
  cell->flags &= ~WIDGET_FLAG_HIDDEN;

  WindowRec* saved = gWindow;
  gWindow = nullptr;
  check("nothing without a window", findAt(255, inCell, pal) == nullptr);
  gWindow = saved;
}

void checkHighlight(const char* where, HWND window, Widget* w) {
  std::string why;
  widgetDrawPicture(w, 3, true);
  const BOITE_2D& p = w->place;
  const COLORREF centre = pixel(window, (p.left + p.right) / 2, (p.top + p.bottom) / 2);
  check((std::string("the picture is drawn in the ") + where).c_str(), centre == kRed,
        format("centre %06X", int(centre)));
  widgetDrawHighlight(w);
  check((std::string("the highlight frame in the ") + where).c_str(),
        frameIs(window, w, kYellow, &why), why);
  widgetEraseHighlight(w);
  UpdateWindow(window);
  bool gone = true;
  const BOITE_2D& q = w->place;
  const POINT spots[] = {{q.left - 2, q.top}, {q.right + 1, q.bottom}};
  for (const POINT& s : spots)
    if (pixel(window, s.x, s.y) == kYellow) gone = false;
  const COLORREF after = pixel(window, (q.left + q.right) / 2, (q.top + q.bottom) / 2);
  check((std::string("erased and repainted in the ") + where).c_str(), gone && after == kRed,
        format("frame gone %d, centre %06X", gone, int(after)));
}

// A picture smaller than its placed box is drawn at the box's size; a
// widget not shown has it dimmed through the checker, its top left pixel
// black.
void checkPictureSize(HWND view, Widget* w) {
  Bmap* own = w->bmap;
  w->bmap = solidPicture(20, 20, kRed);
  const BOITE_2D& p = w->place;
  widgetDrawPicture(w, 3, true);
  const COLORREF corner = pixel(view, p.right - 1, p.bottom - 1);
  check("a widget's picture fills its placed box", p.right - p.left == 40 && corner == kRed,
        placeText(w) + format(", far corner %06X", int(corner)));
  widgetDrawPicture(w, 3, false);
  const COLORREF first = pixel(view, p.left, p.top), second = pixel(view, p.left + 1, p.top);
  const COLORREF below = pixel(view, p.left, p.top + 1);
  check("a hidden widget's picture is dimmed from its top left pixel",
        first == RGB(0, 0, 0) && second == kRed && below == kRed,
        format("%06X %06X %06X", int(first), int(second), int(below)));
  FreeSafe(w->bmap->dib);
  delete w->bmap;
  w->bmap = own;
}

void checkTooltips(HWND strip, HWND palette, Widget* s2, Widget* mute) {
  std::string text;
  check("no tool before", !toolText(strip, &text) && toolCount() == 0);
  widgetAddTooltip(s2);
  const bool added = toolText(strip, &text);
  check("the tool holds the help text without its mark", added && text == "Zoom the view",
        "text \"" + text + "\"");
  widgetAddTooltip(s2);
  check("adding twice keeps one", toolCount() == 1, format("%d tools", toolCount()));
  widgetAddTooltip(mute);
  check("a widget without help adds nothing", !toolText(palette, &text) && toolCount() == 1);
  widgetRemoveTooltip(s2);
  check("removed", !toolText(strip, &text) && toolCount() == 0, format("%d tools", toolCount()));
}

// Counts the pixels of a rectangle of the window that pass the test.
int countPixels(HWND window, const RECT& r, bool (*test)(COLORREF)) {
  HDC dc = GetDC(window);
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (test(GetPixel(dc, x, y))) ++n;
  ReleaseDC(window, dc);
  return n;
}

// Text may be smoothed: a yellow letter is any strong red and green
// without blue.
bool yellowish(COLORREF c) { return GetRValue(c) > 160 && GetGValue(c) > 160 && GetBValue(c) < 96; }
bool background(COLORREF c) { return c == RGB(1, 0, 0) || c == RGB(0, 0, 0); }

// The strip's own text in raised yellow letters at its right end, the
// accelerator mark gone; with snapping bits set, their pictures in its
// place and no text.
void checkStripText(HWND strip) {
  RECT r;
  GetClientRect(strip, &r);
  const RECT right = {r.right / 2, r.top, r.right, r.bottom};
  winSetStripText(0, "&Sphere", "radius");
  UpdateWindow(strip);
  char title[64] = {};
  GetWindowTextA(strip, title, sizeof title);
  check("the strip's title drops the mark and adds the detail",
        std::strcmp(title, "Sphere : radius") == 0, std::string("title \"") + title + "\"");
  const int yellow = countPixels(strip, right, yellowish);
  // The value bar's label at the left end must not wipe it out.
  check("the title is drawn in yellow at the right end", yellow > 20,
        format("%d yellow pixels", yellow));

  winSetStripPictures(1 | 8);
  UpdateWindow(strip);
  const int cx = GetSystemMetrics(SM_CXBORDER), cy = GetSystemMetrics(SM_CYBORDER);
  const int boxRight = r.right - 9 * cx, top = r.top + 3 * cy;
  const RECT first = {boxRight - 16, top, boxRight, top + 16};
  const RECT second = {boxRight - 34, top, boxRight - 18, top + 16};
  const RECT third = {boxRight - 52, top, boxRight - 36, top + 16};
  const int drawn = 512 - countPixels(strip, first, background) -
                    countPixels(strip, second, background);
  const int after = countPixels(strip, right, yellowish);
  check("two snapping pictures, 18 pixels apart, in place of the text",
        drawn > 0 && countPixels(strip, third, background) == 256 && after < yellow,
        format("%d picture pixels in the two boxes, ", drawn) +
            format("%d yellow pixels left", after));
  winSetStripPictures(0);
  winSetStripText(0, "", nullptr);
  UpdateWindow(strip);
}

// The colours of a window's client area, row by row from the top.
std::vector<COLORREF> windowPixels(HWND window, int width, int height) {
  std::vector<COLORREF> out;
  HDC dc = GetDC(window);
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP copy = CreateCompatibleBitmap(dc, width, height);
  HGDIOBJ old = SelectObject(mem, copy);
  BitBlt(mem, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  BITMAPINFOHEADER h = {};
  h.biSize = sizeof h;
  h.biWidth = width;
  h.biHeight = -height;  // top-down
  h.biPlanes = 1;
  h.biBitCount = 32;
  std::vector<uint32_t> bgrx(size_t(width) * size_t(height));
  if (GetDIBits(mem, copy, 0, UINT(height), bgrx.data(), reinterpret_cast<BITMAPINFO*>(&h),
                DIB_RGB_COLORS) == height)
    for (uint32_t p : bgrx) out.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
  DeleteObject(copy);
  DeleteDC(mem);
  ReleaseDC(window, dc);
  return out;
}

// Pixel (x, y), from the top, of a 4-bit picture.
COLORREF pictureColour(const Bmap& b, int x, int y) {
  GkDibInfo d;
  if (!gkDibInfo(b.dib, &d) || d.bits != 4) return CLR_INVALID;
  const uint8_t* row = d.pixels + size_t(d.height - 1 - y) * size_t(d.stride);
  const int index = (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF;
  const uint8_t* q = d.table + index * 4;
  return RGB(q[2], q[1], q[0]);
}

// The splash: present.icn at the top left of a window 40 pixels taller,
// centred on the screen, the version in white at (320, 110), gone once
// closed.
void checkSplash(void) {
  Bmap picture{};
  if (!devLoadBmap("present.icn", &picture)) {
    check("the presentation picture loads", false);
    return;
  }
  const bool opened = winOpenSplash();
  HWND splash = winSplashWindow();
  check("the splash opens", opened && splash && IsWindowVisible(splash));
  if (!splash) return;
  pump();
  UpdateWindow(splash);
  RECT r;
  GetWindowRect(splash, &r);
  const int w = picture.width, h = picture.height;
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  check("the splash is centred and 40 pixels taller than its picture",
        r.left == (sw - w) / 2 && r.top == (sh - h - 40) / 2 && r.right - r.left == w &&
            r.bottom - r.top == h + 40,
        format("at (%d, %d), ", int(r.left), int(r.top)) +
            format("%d x %d", int(r.right - r.left), int(r.bottom - r.top)));
  const std::vector<COLORREF> shown = windowPixels(splash, w, h + 40);
  // The version's place: white where it is written, the picture elsewhere.
  const RECT version = {320, 110, 360, 140};
  int differ = 0, white = 0;
  for (int y = 0; y < h && !shown.empty(); ++y)
    for (int x = 0; x < w; ++x) {
      const COLORREF c = shown[size_t(y) * size_t(w) + size_t(x)];
      const bool inVersion = x >= version.left && x < version.right && y >= version.top &&
                             y < version.bottom;
      if (inVersion) white += c == RGB(255, 255, 255);
      else differ += c != pictureColour(picture, x, y);
    }
  check("the splash shows its picture", !shown.empty() && differ == 0,
        format("%d pixels differ", differ));
  check("the version is written in white at (320, 110)", white > 10,
        format("%d white pixels", white));
  winCloseSplash();
  pump();
  check("the splash is gone once closed", !IsWindow(splash) && !winSplashWindow());
  devFreeBmap(&picture);
}

}  // namespace

// The check draws its widgets through the widgets' fake, so the control bar,
// which makes real ones, is not made: the start-up chain finds this one.
void helpInitControlBar(void) {}

int main(void) {
  HWND top = nullptr, view = nullptr, strip = nullptr, palette = nullptr;
  if (!setUp(&top, &view, &strip, &palette)) {
    std::printf("FAIL set-up: the windows could not be made (error %u)\n", unsigned(GetLastError()));
    return 1;
  }
  const int32_t help = msgAddExtMessage("&Zoom the view");
  const intptr_t pal = reinterpret_cast<intptr_t>(palette);
  Widget* s1 = newWidget(WIDGET_KIND_STRIP, -1, 16, 0);
  Widget* s2 = newWidget(WIDGET_KIND_STRIP, -1, 16, help);
  Widget* cells[7];
  for (Widget*& c : cells) c = newWidget(WIDGET_KIND_VIEW_PAL, pal, 20, 0);
  Widget* corner = newWidget(WIDGET_KIND_CORNER, 0, 40, 0);
  std::vector<Widget*> list = {s1, s2};
  list.insert(list.end(), cells, cells + 7);
  list.push_back(corner);
  list.push_back(nullptr);
  sTop.widgets = list.data();

  checkPlacement(view, strip, s1, s2, cells, corner);
  checkFinding(palette, s2, cells[6], corner);
  checkHighlight("strip", strip, s2);
  checkHighlight("palette", palette, cells[4]);
  checkPictureSize(view, corner);
  checkTooltips(strip, palette, s2, cells[0]);
  sTop.widgets = nullptr;
  checkStripText(strip);
  checkSplash();

  std::printf("%d passed, %d failed\n", sPassed, sFailed);
  sTop.widgets = nullptr;
  DestroyWindow(winTooltip);
  DestroyWindow(palette);
  DestroyWindow(top);
  return sFailed == 0 ? 0 : 1;
}
