// dlgcheck.cpp -- checks the dialogs of DIALOGS.SPC on real windows: the
// seams are filled by the program's own wiring, the dialog manager starts as
// the program starts it (registering the user items' class), and every
// dialog is opened as the core opens a numbered one (ndlgGetNewDialog); each
// control has the class of its kind and the rectangle its template gives at
// the real base units, dialogs over the view are owned by the frame, and the
// value bars are children of the view's title strip at its top-left corner.
//
// It makes the least the dialogs need besides: a top window standing for the
// frame and a view child that makes and lays out its strip with the shell's
// own functions.
//
// Prints one line per case ("PASS name" or "FAIL name: why") and a total;
// exits 0 only when every case passed.
#include <cstdio>
#include <cstring>
#include <string>

#include "dialogs/ndlg.h"
#include "dialogs/ndlg_backend.h"
#include "dialogs/ndlg_kinds.h"
#include "dialogs/ndlg_spc.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"

#include "ui/shell/wiring.h"

#include <windows.h>

#include "dialogs/win32/ndlg_win32.h"
#include "ui/win32/gdidev.h"
#include "ui/win32/winshell.h"

namespace {

constexpr int kViewWidth = 800, kViewHeight = 600;

// Every dialog of the resource.
const int32_t kDialogs[] = {300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310,
                            311, 312, 313, 315, 316, 317, 318, 319, 320, 321, 322,
                            323, 325, 327, 328, 329, 330, 331, 333, 334, 335, 336};

int sPassed = 0, sFailed = 0;

void check(const std::string& name, bool ok, const std::string& why = "") {
  if (ok) {
    std::printf("PASS %s\n", name.c_str());
    ++sPassed;
  } else {
    std::printf("FAIL %s: %s\n", name.c_str(), why.c_str());
    ++sFailed;
  }
  std::fflush(stdout);
}

std::string rectText(const RECT& r) {
  char s[80];
  std::snprintf(s, sizeof s, "(%ld, %ld, %ld, %ld)", long(r.left), long(r.top), long(r.right),
                long(r.bottom));
  return s;
}

WindowRec sWindow{};

LRESULT CALLBACK viewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CREATE:
      winCreateStrip(hwnd, static_cast<HINSTANCE>(hInstOrlun));
      break;
    case WM_SIZE: {
      SIZE size = {LOWORD(lp), HIWORD(lp)};
      winLayoutStrip(hwnd, &size);
      break;
    }
    case WM_DESTROY:
      winFreeStrip(hwnd);
      break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

bool registerClass(const char* name, WNDPROC proc, int extra) {
  WNDCLASSA wc = {};
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = extra;
  wc.hInstance = static_cast<HINSTANCE>(hInstOrlun);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = name;
  return RegisterClassA(&wc) != 0;
}

bool setUp(HWND* top, HWND* view, HWND* strip) {
  // A member left unset is a line of this check's own rather than the
  // wiring's stop.
  const char* missing = ndlgBackendMissing(ndlgWin32Backend());
  if (missing) {
    std::printf("FAIL set-up: the Win32 backend has no %s\n", missing);
    return false;
  }
  orlunWire(winShellOps(), winGdiDevice(), ndlgWin32Backend(), winMenuBackend());
  hInstOrlun = GetModuleHandleA(nullptr);
  if (ndlgOpenDialogManager() != 0) {
    std::printf("FAIL set-up: the dialog manager did not start: %s\n", eventerror);
    return false;
  }
  if (!winRegisterTextClass(static_cast<HINSTANCE>(hInstOrlun))) return false;
  if (!registerClass("CheckTop", DefWindowProcA, 0)) return false;
  if (!registerClass("CheckView", viewProc, sizeof(LONG_PTR))) return false;
  *top = CreateWindowExA(0, "CheckTop", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                         kViewWidth, kViewHeight, nullptr, nullptr,
                         static_cast<HINSTANCE>(hInstOrlun), nullptr);
  if (!*top) return false;
  hWndOrlun = *top;
  gWindow = &sWindow;
  *view = CreateWindowExA(0, "CheckView", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                          kViewWidth, kViewHeight, *top, nullptr,
                          static_cast<HINSTANCE>(hInstOrlun), nullptr);
  if (!*view) return false;
  sWindow.viewHwnd = *view;
  *strip = winStripWindow(*view);
  return *strip != nullptr;
}

// The pixels of a control from its template's dialog units, as Windows
// turns them: position and size each scaled by the base units.
RECT expectedPixels(const NdlgRect& du, int baseX, int baseY) {
  RECT r;
  r.left = MulDiv(du.left, baseX, 4);
  r.top = MulDiv(du.top, baseY, 8);
  r.right = r.left + MulDiv(du.right - du.left, baseX, 4);
  r.bottom = r.top + MulDiv(du.bottom - du.top, baseY, 8);
  return r;
}

// The control's rectangle in its dialog's client coordinates.
RECT controlRect(HWND dialog, HWND control) {
  RECT r;
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void checkControls(int32_t id, const NdlgDialog* d, int baseX, int baseY) {
  const HWND dialog = static_cast<HWND>(d->hwnd);
  std::string why;
  int count = 0;
  for (const NdlgItem* item = d->items; item; item = item->next) {
    ++count;
    const std::string which = "item " + std::to_string(item->id) + ": ";
    const HWND control = GetDlgItem(dialog, item->id);
    if (!control) {
      why += which + "no control; ";
      continue;
    }
    char cls[64] = {};
    GetClassNameA(control, cls, sizeof cls);
    if (lstrcmpiA(cls, NdlgKind[item->kind].className) != 0)
      why += which + "class " + cls + ", expected " + NdlgKind[item->kind].className + "; ";
    RECT want = expectedPixels(item->rect, baseX, baseY);
    const RECT got = controlRect(dialog, control);
    // A drop-down list's window is its closed field, whose height follows
    // the height of its lines (the dialog answers it when asked to measure
    // them); the template's height is that of the list it drops.
    if (item->kind == NDLG_KIND_POPUP) want.bottom = got.bottom;
    if (!EqualRect(&want, &got)) why += which + rectText(got) + ", expected " + rectText(want) + "; ";
  }
  HWND child = GetWindow(dialog, GW_CHILD);
  int children = 0;
  for (; child; child = GetWindow(child, GW_HWNDNEXT)) ++children;
  if (children != count)
    why += std::to_string(children) + " child windows for " + std::to_string(count) + " items; ";
  check("dialog " + std::to_string(id) + " controls", why.empty(), why);
}

void checkPlace(int32_t id, const NdlgDialog* d, HWND top, HWND strip) {
  const HWND dialog = static_cast<HWND>(d->hwnd);
  const LONG style = GetWindowLongA(dialog, GWL_STYLE);
  const std::string name = "dialog " + std::to_string(id) + " window";
  if (d->position != NDLG_PLACE_VALUE_BAR) {
    const bool ok = GetWindow(dialog, GW_OWNER) == top && (style & WS_CAPTION) == WS_CAPTION &&
                    !(style & WS_CHILD);
    return check(name, ok, "not a captioned window owned by the frame");
  }
  RECT bar, client;
  GetWindowRect(dialog, &bar);
  GetClientRect(strip, &client);
  MapWindowPoints(strip, nullptr, reinterpret_cast<POINT*>(&client), 2);
  const bool ok = GetParent(dialog) == strip && (style & WS_CHILD) && !(style & WS_CAPTION) &&
                  bar.left == client.left && bar.top == client.top;
  check(name, ok, "bar at " + rectText(bar) + ", strip's client area at " + rectText(client));
}

}  // namespace

int main(void) {
  HWND top = nullptr, view = nullptr, strip = nullptr;
  if (!setUp(&top, &view, &strip)) {
    std::printf("FAIL set-up: the windows could not be made (error %u)\n", unsigned(GetLastError()));
    return 1;
  }
  const LONG units = GetDialogBaseUnits();
  const int baseX = LOWORD(units), baseY = HIWORD(units);
  std::printf("base units %d, %d\n", baseX, baseY);

  for (int32_t id : kDialogs) {
    // The focus kind plays no part in making the window.
    NdlgDialog* d = ndlgGetNewDialog(id, 2);
    const HWND dialog = d ? static_cast<HWND>(d->hwnd) : nullptr;
    check("dialog " + std::to_string(id) + " created", dialog && IsWindow(dialog),
          std::string("no window: ") + eventerror);
    if (!dialog) continue;
    check("dialog " + std::to_string(id) + " attached",
          GetWindowLongPtrA(dialog, GWLP_USERDATA) == reinterpret_cast<LONG_PTR>(d));
    // A dialog without a font measures in the system font's base units.
    RECT unit = {0, 0, 4, 8};
    MapDialogRect(dialog, &unit);
    check("dialog " + std::to_string(id) + " base units", unit.right == baseX && unit.bottom == baseY,
          "the dialog maps 4 x 8 units to " + rectText(unit));
    checkControls(id, d, baseX, baseY);
    checkPlace(id, d, top, strip);
    ndlgDisposeDialog(d);
    check("dialog " + std::to_string(id) + " destroyed", !IsWindow(dialog));
  }

  std::printf("%d passed, %d failed\n", sPassed, sFailed);
  DestroyWindow(top);
  return sFailed == 0 ? 0 : 1;
}
