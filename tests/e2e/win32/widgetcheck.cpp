// widgetcheck.cpp -- checks the widget manager on real windows: three
// global widgets of the Utilities palette made from their option texts,
// drawn by the palette's own paint (the inactive one dimmed), the palette
// fitted to them, and the one under the pointer highlighted with its frame
// and tooltip, both gone once the highlight moves off.
//
// It makes the least the manager needs: a top window and a view as the
// current document window, one palette of the program's palette class and
// styles, the tooltip control. Unlike the shell check, nothing here is a
// fake: the manager, its placement and the palette procedure are the
// program's.
//
// Prints one line per case ("PASS name" or "FAIL name: why") and a total;
// exits 0 only when every case passed.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/applmgr.h"
#include "core/ctxtmgr.h"
#include "core/drawdev.h"
#include "core/shell.h"
#include "core/windmgr.h"
#include "geomkern/gk_dib.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "ui/draw/bmap.h"
#include "ui/draw/bmap_handle.h"
#include "ui/draw/dev.h"
#include "ui/shell/winwidgets.h"
#include "ui/widgets/widgetmgr.h"

#include <windows.h>
#include <commctrl.h>

#include "ui/win32/gdidev.h"
#include "ui/win32/winshell.h"
#include "ui/win32/winwidgets.h"
#include "tests/e2e/win32/widgetprobe.h"

namespace {

constexpr int kPaletteX = 700, kPaletteY = 40;
constexpr int kCell = 22;
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kColours[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};

// ---- Windows ---------------------------------------------------------------------

WindowRec sWindow{};
ApplRecord sAppl{};
ToolContext sTop{};
PaletteWindow sPalette{};

ATOM registerClass(const char* name, WNDPROC proc, UINT style) {
  WNDCLASSA wc = {};
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hInstance = static_cast<HINSTANCE>(hInstOrlun);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  wc.lpszClassName = name;
  return RegisterClassA(&wc);
}

SIZE clientSize(HWND window) {
  RECT r;
  GetClientRect(window, &r);
  return {r.right - r.left, r.bottom - r.top};
}

bool setUp(HWND* palette) {
  hInstOrlun = GetModuleHandleA(nullptr);
  InitCommonControls();
  if (!registerClass("CheckTop", DefWindowProcA, CS_OWNDC)) return false;
  // The palette class as the program registers it.
  winToolbarAtom = registerClass(WIN_CLASS_TOOLBAR, winPaletteProc,
                                 CS_BYTEALIGNWINDOW | CS_OWNDC | CS_HREDRAW | CS_VREDRAW);
  if (!winToolbarAtom) return false;
  HWND top = CreateWindowExA(0, "CheckTop", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                             640, 480, nullptr, nullptr, static_cast<HINSTANCE>(hInstOrlun), nullptr);
  if (!top) return false;
  hWndOrlun = top;
  HWND view = CreateWindowExA(0, "CheckTop", "", WS_CHILD | WS_VISIBLE, 0, 0, 640, 480, top,
                              nullptr, static_cast<HINSTANCE>(hInstOrlun), nullptr);
  if (!view) return false;
  sWindow.viewHwnd = view;
  sWindow.drawDC = GetDC(view);
  sWindow.viewWidth = 640;
  sWindow.viewHeight = 480;
  sAppl.windows[0] = &sWindow;
  sAppl.windowCount = 1;
  gOrlun = &sAppl;
  gWindow = &sWindow;
  gTopContext = &sTop;

  // The Utilities palette as the program makes it: its styles and size.
  const int edge = GetSystemMetrics(SM_CXEDGE);
  sPalette.number = 3;
  sPalette.kinds = WIDGET_KIND_UTILS_PAL;
  sPalette.prefSlot = -1;
  sPalette.pictureSize = kCell;
  *palette = CreateWindowExA(WS_EX_TOOLWINDOW, WIN_CLASS_TOOLBAR, "Utilities",
                             WS_POPUPWINDOW | WS_DLGFRAME, kPaletteX, kPaletteY, 2 * edge + 50,
                             2 * edge + GetSystemMetrics(SM_CYSMCAPTION) + 50, top, nullptr,
                             static_cast<HINSTANCE>(hInstOrlun), nullptr);
  if (!*palette) return false;
  sPalette.window = *palette;
  SetWindowLongPtrA(*palette, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&sPalette));
  winPaletteWindows[2] = &sPalette;

  winTooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, top,
                               nullptr, static_cast<HINSTANCE>(hInstOrlun), nullptr);
  if (!winTooltip) return false;

  shellInstall(winShellOps());
  drawDevInstall(winGdiDevice());
  HDC screen = GetDC(nullptr);
  devGetDeviceCaps(screen, &devCaps);
  ReleaseDC(nullptr, screen);
  ShowWindow(*palette, SW_SHOWNOACTIVATE);
  pump();
  return true;
}

// ---- Pictures and widgets ---------------------------------------------------------

// A picture of one colour: a 24-bit DIB of the kernel's.
Bmap* solidPicture(COLORREF colour) {
  void* dib = CreateDIB(kCell, kCell, 24, nullptr);
  GkDibInfo d;
  if (!dib || !gkDibInfo(dib, &d)) return nullptr;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      uint8_t* p = d.pixels + size_t(y) * size_t(d.stride) + size_t(x) * 3;
      p[0] = GetBValue(colour);
      p[1] = GetGValue(colour);
      p[2] = GetRValue(colour);
    }
  auto* b = new Bmap{};
  b->width = kCell;
  b->height = kCell;
  b->depth = 24;
  b->size = int32_t(d.stride * kCell);
  b->dib = dib;
  return b;
}

bool activeIf(Widget*, void* data) { return *static_cast<bool*>(data); }

// The pixels of a widget's placed box that are colour.
int countIn(HWND window, const Widget* w, COLORREF colour) {
  HDC dc = GetDC(window);
  int n = 0;
  for (int y = w->place.top; y < w->place.bottom; ++y)
    for (int x = w->place.left; x < w->place.right; ++x)
      if (GetPixel(dc, x, y) == colour) ++n;
  ReleaseDC(window, dc);
  return n;
}

}  // namespace

int main(void) {
  HWND palette = nullptr;
  if (!setUp(&palette)) {
    std::printf("FAIL set-up: the windows could not be made (error %u)\n", unsigned(GetLastError()));
    return 1;
  }
  const SIZE made = clientSize(palette);
  InvalidateRect(palette, nullptr, TRUE);
  UpdateWindow(palette);
  const SIZE empty = clientSize(palette);
  check("a palette without widgets keeps its size",
        empty.cx == made.cx && empty.cy == made.cy && made.cx > 20,
        format("client %d x %d, made ", int(empty.cx), int(empty.cy)) +
            format("%d x %d", int(made.cx), int(made.cy)));

  const int32_t help = msgAddExtMessage("&Zoom the view");
  Bmap* pictures[3];
  Widget* widgets[3];
  bool active[3] = {true, false, true};
  for (int i = 0; i < 3; ++i) {
    pictures[i] = solidPicture(kColours[i]);
    const std::string spec = " -help " + std::to_string(help) + " -bmap @" +
                             std::to_string(bmapGetHandle(pictures[i]));
    widgets[i] = widgetNewGlobal(spec.c_str(), activeIf, &active[i], WIDGET_KIND_UTILS_PAL, 0);
  }
  check("the widgets live in the palette",
        widgets[0] && widgets[0]->port == reinterpret_cast<intptr_t>(palette) &&
            (sWindow.pendingWidgetKinds & WIDGET_KIND_UTILS_PAL),
        "port or pending kinds");
  pump();
  UpdateWindow(palette);
  pump();

  check("the palette drew its kind", !(sWindow.pendingWidgetKinds & WIDGET_KIND_UTILS_PAL));
  for (int i = 0; i < 3; ++i) {
    const int x = 4 + i * (kCell + 4);
    const bool placed = widgets[i]->place.left == x && widgets[i]->place.top == 4 &&
                        widgets[i]->place.right == x + kCell;
    const int coloured = countIn(palette, widgets[i], kColours[i]);
    const int black = countIn(palette, widgets[i], RGB(0, 0, 0));
    const int whole = kCell * kCell;
    const bool ok = active[i] ? coloured == whole : coloured == whole / 2 && black == whole / 2;
    check(active[i] ? "an active button is drawn whole in its cell"
                    : "the inactive button is dimmed in its cell",
          placed && ok,
          placeText(widgets[i]) + format(", %d of its colour, %d black", coloured, black));
  }
  const SIZE fitted = clientSize(palette);
  check("the palette fits its widgets", fitted.cx == 3 * kCell + 2 * 4 + 4 + 4 &&
                                            fitted.cy == kCell + 4 + 4,
        format("client %d x %d", int(fitted.cx), int(fitted.cy)));
  RECT frame;
  GetWindowRect(palette, &frame);
  POINT origin = {0, 0};
  ClientToScreen(palette, &origin);
  check("its client area stays where it was",
        frame.left <= kPaletteX && origin.x > kPaletteX && origin.y > kPaletteY,
        format("window at (%d, %d), client at (%d, %d)", int(frame.left), int(frame.top),
               int(origin.x), int(origin.y)));

  // The widget under the resting pointer, as the idle work finds and
  // highlights it.
  POINT screen = {widgets[0]->place.left + 10, widgets[0]->place.top + 10};
  ClientToScreen(palette, &screen);
  SetCursorPos(screen.x, screen.y);
  pump();
  Widget* under = widgetFindAt(255, nullptr);
  check("the widget under the pointer is found", under == widgets[0],
        format("cursor at (%d, %d)", int(screen.x), int(screen.y)));
  widgetHighlight(under);
  std::string why, text;
  check("it is framed in yellow", frameIs(palette, widgets[0], kYellow, &why), why);
  check("its tooltip holds its help text", toolText(palette, &text) && text == "Zoom the view",
        "text \"" + text + "\"");
  widgetHighlight(nullptr);
  UpdateWindow(palette);
  pump();
  check("the frame goes with the highlight", !frameIs(palette, widgets[0], kYellow, &why) &&
                                                 countIn(palette, widgets[0], kColours[0]) ==
                                                     kCell * kCell,
        "frame still there or picture not repainted");
  check("and so does the tooltip", !toolText(palette, &text));

  std::printf("%d passed, %d failed\n", sPassed, sFailed);
  applFreeWidgets();
  for (Bmap* p : pictures) {
    bmapReleaseHandle(p);
    if (p) FreeSafe(p->dib);
    delete p;
  }
  DestroyWindow(winTooltip);
  DestroyWindow(palette);
  DestroyWindow(static_cast<HWND>(hWndOrlun));
  return sFailed == 0 ? 0 : 1;
}
