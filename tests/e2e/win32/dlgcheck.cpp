// dlgcheck.cpp -- checks the dialogs of DIALOGS.SPC on real windows: the
// seams are filled by the program's own wiring, the dialog manager starts as
// the program starts it (registering the user items' class), and every
// dialog is opened as the core opens a numbered one (ndlgGetNewDialog); each
// control has the class of its kind and the rectangle its template gives at
// the real base units, dialogs over the view are owned by the frame, and the
// value bars are children of the view's title strip at its top-left corner.
// Then a dialog built item by item drives the real controls through the
// dialog manager's operations: texts with accents both ways, check and
// radio states, a popup's lines, height and choice, a scroll bar's range and
// position, enabling, the default button, the keyboard left with the view;
// a value bar's title is drawn by its strip; and the time to create, show
// and destroy bars 317 and 318 is reported.
//
// It makes the least the dialogs need besides: a top window standing for the
// frame and a view child that makes and lays out its strip with the shell's
// own functions.
//
// Prints one line per case ("PASS name" or "FAIL name: why") and a total;
// exits 0 only when every case passed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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
#include "tests/e2e/win32/checkline.h"

namespace {

constexpr int kViewWidth = 800, kViewHeight = 600;

// Every dialog of the resource.
const int32_t kDialogs[] = {300, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310,
                            311, 312, 313, 315, 316, 317, 318, 319, 320, 321, 322,
                            323, 325, 327, 328, 329, 330, 331, 333, 334, 335, 336};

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

// ---- Real controls ------------------------------------------------------------------

void pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

// The item ids of the built dialog, in order.
enum { kUser = 1, kButton, kCheck, kRadio, kLabel, kEdit, kScroll, kPopup };

NdlgDialog* buildDialog() {
  NdlgDialog* d = ndlgNewDialog(nullptr, 0, true, true, "Réglages", NDLG_PLACE_TOP_LEFT, 2);
  const struct {
    int32_t type;
    BOITE_2D rect;
    const char* text;
  } items[] = {
      {0, {0, 0, 40, 40}, nullptr},        {4, {50, 0, 130, 22}, "OK"},
      {5, {0, 50, 100, 66}, "Carré"},      {6, {0, 70, 100, 86}, "Rond"},
      {8, {0, 90, 100, 106}, "Étiquette"}, {16, {110, 50, 260, 70}, "début"},
      {32, {0, 110, 150, 126}, nullptr},   {65, {110, 90, 260, 110}, nullptr},
  };
  for (const auto& i : items) ndlgAddItem(d, i.rect, i.type, i.text);
  if (!ndlgOpenBuiltDialog(d, 0)) {
    ndlgDisposeDialog(d);
    return nullptr;
  }
  return d;
}

// The window's text as Windows keeps it, in UTF-16. (Counted by hand: the C
// library's wide functions count 32-bit characters.)
std::u16string wideText(HWND w) {
  WCHAR t[256] = {};
  GetWindowTextW(w, t, 256);
  std::u16string s;
  for (const WCHAR* c = t; *c; ++c) s += char16_t(*c);
  return s;
}

void checkTexts(NdlgDialog* d) {
  const HWND edit = GetDlgItem(static_cast<HWND>(d->hwnd), kEdit);
  std::string why;
  if (wideText(edit) != u"d\u00e9but") why += "the initial text is not \"début\"; ";
  ndlgSetTextItem(d, kEdit, "Été à 3 €");
  if (wideText(edit) != u"\u00c9t\u00e9 \u00e0 3 \u20ac") why += "Windows shows another text; ";
  const std::string back = ndlgGetTextItem(d, kEdit);
  if (back != "Été à 3 €") why += "read back as \"" + back + "\"; ";
  if (wideText(static_cast<HWND>(d->hwnd)) != u"R\u00e9glages") why += "the title is not \"Réglages\"; ";
  ndlgSetTextInteger(d, kLabel, -42);
  if (std::string(ndlgGetTextItem(d, kLabel)) != "-42") why += "a label's number; ";
  check("built dialog texts", why.empty(), why);
}

void checkButtons(NdlgDialog* d) {
  const HWND dialog = static_cast<HWND>(d->hwnd);
  std::string why;
  for (int id : {kCheck, kRadio}) {
    const std::string which = id == kCheck ? "check box: " : "radio button: ";
    if (ndlgIsActivateItem(d, id)) why += which + "checked at first; ";
    ndlgActivateItem(d, id);
    if (IsDlgButtonChecked(dialog, id) != BST_CHECKED || !ndlgIsActivateItem(d, id))
      why += which + "not checked; ";
    ndlgToggleItem(d, id);
    if (IsDlgButtonChecked(dialog, id) != BST_UNCHECKED) why += which + "a toggle left it checked; ";
    ndlgToggleItem(d, id);
    if (IsDlgButtonChecked(dialog, id) != BST_CHECKED) why += which + "a toggle left it unchecked; ";
    ndlgDeactivateItem(d, id);
    if (IsDlgButtonChecked(dialog, id) != BST_UNCHECKED) why += which + "still checked; ";
  }
  const HWND button = GetDlgItem(dialog, kButton);
  ndlgDisableItem(d, kButton);
  if (IsWindowEnabled(button)) why += "a disabled button is enabled; ";
  ndlgEnableItem(d, kButton);
  if (!IsWindowEnabled(button)) why += "an enabled button is disabled; ";
  ndlgSetOkButton(d, kButton);
  const LRESULT def = SendMessageA(dialog, DM_GETDEFID, 0, 0);
  if (HIWORD(def) != DC_HASDEFID || LOWORD(def) != kButton) why += "not the default button; ";
  if (!(GetWindowLongA(button, GWL_STYLE) & BS_DEFPUSHBUTTON)) why += "not drawn as the default; ";
  check("built dialog buttons", why.empty(), why);
}

void checkPopup(NdlgDialog* d) {
  const HWND popup = GetDlgItem(static_cast<HWND>(d->hwnd), kPopup);
  std::string why;
  const char* lines[] = {"un", "---", "trois é", nullptr};
  ndlgSetPopupList(d, kPopup, const_cast<char**>(lines));
  if (SendMessageA(popup, CB_GETCOUNT, 0, 0) != 3) why += "not 3 lines; ";
  char line[64] = {};
  SendMessageA(popup, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(line));
  if (std::string(line) != "trois é") why += std::string("line 2 is \"") + line + "\"; ";
  if (ndlgGetPopupChoice(d, kPopup) != 0) why += "a choice without a selection; ";
  ndlgSetPopupChoice(d, kPopup, 2);
  if (SendMessageA(popup, CB_GETCURSEL, 0, 0) != 2 || ndlgGetPopupChoice(d, kPopup) != 2)
    why += "line 2 not chosen; ";
  // The control is made (min(lines, 5) + 2) line heights tall; Windows keeps
  // its window the height of the closed field and gives the rest to the list
  // it drops.
  const char* eight[] = {"1", "2", "3", "4", "5", "6", "7", "8", nullptr};
  for (char** texts : {const_cast<char**>(lines), const_cast<char**>(eight)}) {
    int count = 0;
    while (texts[count]) ++count;
    ndlgSetPopupList(d, kPopup, texts);
    RECT field, dropped = {};
    GetWindowRect(popup, &field);
    SendMessageA(popup, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    const LONG lineHeight = LONG(SendMessageA(popup, CB_GETITEMHEIGHT, 0, 0));
    const LONG total = (field.bottom - field.top) + (dropped.bottom - dropped.top);
    const LONG expected = ((count < 5 ? count : 5) + 2) * lineHeight;
    if (total != expected)
      why += std::to_string(count) + " lines: field and list " + std::to_string(total) +
             " pixels tall for lines of " + std::to_string(lineHeight) + "; ";
  }
  check("built dialog popup", why.empty(), why);
}

void checkScrollBar(NdlgDialog* d) {
  const HWND bar = GetDlgItem(static_cast<HWND>(d->hwnd), kScroll);
  std::string why;
  SCROLLINFO si = {};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_POS;
  GetScrollInfo(bar, SB_CTL, &si);
  if (si.nMin != 0 || si.nMax != 100 || si.nPos != 0) why += "not 0 to 100 at 0 when opened; ";
  ndlgSetScrollLimits(d, kScroll, -10, 10);
  ndlgSetScrollValue(d, kScroll, 4);
  GetScrollInfo(bar, SB_CTL, &si);
  if (si.nMin != -10 || si.nMax != 10 || si.nPos != 4) why += "not -10 to 10 at 4; ";
  if (ndlgGetScrollValue(d, kScroll) != 4) why += "read back as another position; ";
  check("built dialog scroll bar", why.empty(), why);
}

void checkOpened(NdlgDialog* d, HWND top, HWND view) {
  const HWND dialog = static_cast<HWND>(d->hwnd);
  std::string why;
  if (!IsWindowVisible(dialog)) why += "not shown; ";
  if (GetFocus() != view) why += "the keyboard is not with the view; ";
  // Over the view, 10 pixels in from its top-left corner, its client area
  // the size it was built to.
  RECT client;
  GetClientRect(dialog, &client);
  // Within one dialog unit: the template holds the size in those units.
  const LONG units = GetDialogBaseUnits();
  const LONG dx = (LOWORD(units) + 3) / 4, dy = (HIWORD(units) + 7) / 8;
  if (std::labs(client.right - d->rect.right) > dx || std::labs(client.bottom - d->rect.bottom) > dy)
    why += "client area " + rectText(client) + " for a dialog of " + std::to_string(d->rect.right) +
           " x " + std::to_string(d->rect.bottom) + "; ";
  RECT outer;
  GetWindowRect(dialog, &outer);
  POINT corner = {0, 0};
  ClientToScreen(view, &corner);
  if (outer.left != corner.x + 10 || outer.top != corner.y + 10) why += "placed at " + rectText(outer) + "; ";
  const BOITE_2D r = ndlgGetDialogRect(d);
  MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&outer), 2);
  if (r.left != outer.left || r.top != outer.top || r.right != outer.right || r.bottom != outer.bottom)
    why += "its rectangle in the frame is not " + rectText(outer) + "; ";
  check("built dialog opened", why.empty(), why);
}

// The strip labels its value bar with the bar's title and moves the bar
// right of the label; a longer title moves it further.
void checkStripLabel(HWND strip) {
  NdlgDialog* bar = ndlgGetNewDialog(318, 1);
  if (!bar) return check("value bar title", false, "bar 318 did not open");
  const HWND w = static_cast<HWND>(bar->hwnd);
  auto left = [&](const char* title) {
    ndlgSetDialogTitle(bar, title);
    UpdateWindow(strip);
    pump();
    RECT r;
    GetWindowRect(w, &r);
    MapWindowPoints(nullptr, strip, reinterpret_cast<POINT*>(&r), 2);
    return r.left;
  };
  const LONG shortLeft = left("R");
  const LONG longLeft = left("Rayon du cercle");
  char text[64] = {};
  GetWindowTextA(w, text, sizeof text);
  // The label's pixels: the strip's text colour among its background.
  HDC dc = GetDC(strip);
  RECT client;
  GetClientRect(strip, &client);
  const COLORREF ground = GetPixel(dc, 1, client.bottom - 2);
  int inked = 0;
  for (int y = client.top; y < client.bottom; ++y)
    for (int x = client.left; x < longLeft; ++x)
      if (GetPixel(dc, x, y) != ground) ++inked;
  ReleaseDC(strip, dc);
  check("value bar title", shortLeft > 0 && longLeft > shortLeft && inked > 0 &&
                               std::string(text) == "Rayon du cercle",
        "bar at " + std::to_string(shortLeft) + " then " + std::to_string(longLeft) + ", " +
            std::to_string(inked) + " label pixels, title \"" + text + "\"");
  ndlgDisposeDialog(bar);
}

void reportBarTimes() {
  LARGE_INTEGER f, a, b, c;
  QueryPerformanceFrequency(&f);
  for (int id : {317, 318}) {
    const int rounds = 20;
    double open = 0, close = 0;
    bool ok = true;
    for (int i = 0; i < rounds; ++i) {
      QueryPerformanceCounter(&a);
      NdlgDialog* bar = ndlgGetNewDialog(id, 1);
      QueryPerformanceCounter(&b);
      ok = ok && bar && IsWindowVisible(static_cast<HWND>(bar->hwnd));
      ndlgDisposeDialog(bar);
      QueryPerformanceCounter(&c);
      pump();
      open += double(b.QuadPart - a.QuadPart);
      close += double(c.QuadPart - b.QuadPart);
    }
    const double us = 1e6 / double(f.QuadPart) / rounds;
    std::printf("time bar %d: created and shown in %.0f us, destroyed in %.0f us\n", id, open * us,
                close * us);
    check("bar " + std::to_string(id) + " made and shown " + std::to_string(rounds) + " times", ok);
  }
}

void checkRealControls(HWND top, HWND view, HWND strip) {
  NdlgDialog* d = buildDialog();
  check("built dialog created", d != nullptr, std::string("no window: ") + eventerror);
  if (!d) return;
  pump();
  checkOpened(d, top, view);
  checkTexts(d);
  checkButtons(d);
  checkPopup(d);
  checkScrollBar(d);
  const HWND dialog = static_cast<HWND>(d->hwnd);
  ndlgDisposeDialog(d);
  check("built dialog destroyed", !IsWindow(dialog));
  checkStripLabel(strip);
  reportBarTimes();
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

  checkRealControls(top, view, strip);

  std::printf("%d passed, %d failed\n", sPassed, sFailed);
  DestroyWindow(top);
  return sFailed == 0 ? 0 : 1;
}
