// winviews.cpp -- the Windows side of the document windows: making,
// activating, naming and closing a view, the Window menu that lists them,
// the view font, text measuring and the small window and DC routines the
// drawing layer and the help line use.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/applmgr.h"
#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_prefsfile.h"
#include "ui/draw/dev.h"
#include "ui/shell/wininput.h"
#include "ui/shell/winviews.h"
#include "ui/win32/winshell.h"
#include "uibase/uibase.h"

namespace {

// The file's whole content is one LOGFONTA: five 4-byte numbers, eight single bytes and a 32-byte
// face name make the 60 bytes the assertion checks. A change of that size would misread font files
// already on disk, so it stops the build instead.
constexpr char kFontFile[] = "fonts.dv";
static_assert(sizeof(LOGFONTA) == 60, "fonts.dv holds one LOGFONT");

// The entries of the Window menu; the Windows pop-up mirrors it.
WinMenuList& windowList(void) { return *winWindowMenuList(); }
// Counts DCs taken through winGetDC and not yet given back through winReleaseDC. A direct GetDC,
// as in winCreateHelpWindow, is not counted.
int sHeldDCs = 0;

HWND currentView(void) { return gWindow ? static_cast<HWND>(gWindow->viewHwnd) : nullptr; }
HDC viewDC(void) { return gWindow ? static_cast<HDC>(gWindow->drawDC) : nullptr; }
bool paletteDevice(void) { return (devCaps.rasterCaps & RC_PALETTE) != 0; }

// Selecting alone does not map the logical palette to the device's colours; RealizePalette does,
// so it must come second. Without a DC or a program palette nothing happens.
void selectProgramPalette(HDC dc) {
  if (!dc || !hPalOrlun) return;
  SelectPalette(dc, static_cast<HPALETTE>(hPalOrlun), FALSE);
  RealizePalette(dc);
}

// The missing font file's defaults: the stock variable font.
int fontDefaults(void*) {
  // Stock fonts belong to the system, so this handle need never be deleted. The callback sets
  // hFontOrlun itself rather than filling in a LOGFONT.
  HGDIOBJ font = GetStockObject(ANSI_VAR_FONT);
  hFontOrlun = font ? font : GetStockObject(SYSTEM_FONT);
  return 0;
}

// One line of the input log with the Windows pop-up as it stands: the
// entries in order, the checked one marked with "*".
void logWindowMenu(void) {
  if (!winInputLogOn()) return;
  HMENU menu = winWindowsPopup();
  std::string line = "winmenu";
  const int n = menu ? GetMenuItemCount(menu) : 0;
  for (int i = 0; i < n; ++i) {
    char text[WIN_MENU_NAME_MAX];
    const UINT id = GetMenuItemID(menu, i);
    if (!GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION)) text[0] = 0;
    char item[WIN_MENU_NAME_MAX + 24];
    std::snprintf(item, sizeof item, " %u=%s%s", id, text,
                  (GetMenuState(menu, i, MF_BYPOSITION) & MF_CHECKED) ? "*" : "");
    line += item;
  }
  winInputLogLine(line.c_str());
}

// Replaces the whole item at that position, giving it the command that belongs to the position. As
// MF_CHECKED is not passed, a check mark on the item is lost and the caller has to set it again.
void setMenuText(HMENU menu, int index, const char* text) {
  ModifyMenuA(menu, UINT(index), MF_BYPOSITION | MF_STRING, UINT_PTR(winMenuCommand(index)), text);
}

}  // namespace

// ---- Lookups -------------------------------------------------------------------------

int winFindViewIndex(HWND view) {
  if (!gOrlun || !view) return -1;
  // The walk is bounded by both the window count and the array's size, and empty slots are passed
  // over. The index found also serves as the position in the Window menu, so both lists must keep
  // the same order.
  for (int i = 0; i < gOrlun->windowCount && i < APPL_MAX_WINDOWS; ++i)
    if (gOrlun->windows[i] && gOrlun->windows[i]->viewHwnd == view) return i;
  return -1;
}

WindowRec* winFindViewRecord(HWND view) {
  const int i = winFindViewIndex(view);
  return i < 0 ? nullptr : gOrlun->windows[i];
}

// Port 0 gives the current view and -1 its title strip, both null without a current view; any
// other value is itself the window handle.
HWND winWindowOfPort(intptr_t port) {
  HWND view = currentView();
  if (port == 0) return view;
  if (port == -1) return view ? winStripWindow(view) : nullptr;
  return reinterpret_cast<HWND>(port);
}

// ---- Fonts and measuring -------------------------------------------------------------------

void winCreateFont(void) {
  // A font already set is kept, so calling this for each new view costs nothing after the first.
  if (hFontOrlun) return;
  LOGFONTA font;
  if (ioGetPrefsFile(kFontFile, sizeof font, &font, fontDefaults)) {
    font.lfFaceName[LF_FACESIZE - 1] = 0;  // the file is outside input
    HFONT made = CreateFontIndirectA(&font);
    if (made) {
      hFontOrlun = made;
      return;
    }
    // The file was read but Windows could not make a font from it, so the stock font stands in.
    fontDefaults(nullptr);
  }
}

// ---- Document windows ------------------------------------------------------------------

HWND winCreateViewWindow(void) {
  WindowRec* w = gWindow;
  if (!w || !winMdiClient) return nullptr;
  MDICREATESTRUCTA mcs = {};
  mcs.szClass = WIN_CLASS_VIEW;
  mcs.szTitle = "";
  mcs.hOwner = static_cast<HINSTANCE>(hInstOrlun);
  mcs.x = mcs.y = mcs.cx = mcs.cy = CW_USEDEFAULT;
  mcs.style = WS_MAXIMIZE;
  mcs.lParam = gOrlun ? gOrlun->windowCount : 0;
  HWND view = reinterpret_cast<HWND>(
      SendMessageA(winMdiClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
  if (!view) return nullptr;
  windSetViewHandle(w, view);
  // This DC stays with the window record as its drawing DC until winCloseView or winGetViewDC
  // releases it, which is why the drawing state is set up once here.
  HDC dc = winGetDC(view);
  windSetDrawDC(w, dc);
  if (paletteDevice()) selectProgramPalette(dc);
  SelectObject(dc, GetStockObject(BLACK_BRUSH));
  SelectObject(dc, GetStockObject(BLACK_PEN));
  if (hFontOrlun) SelectObject(dc, static_cast<HGDIOBJ>(hFontOrlun));
  SetBkMode(dc, TRANSPARENT);
  SetBkColor(dc, RGB(1, 0, 0));
  SetTextColor(dc, COLORREF(devColorRef(0, 0, 0)));
  return view;
}

void winSetWindowTitle(const char* name) {
  HWND view = currentView();
  if (!view) return;
  char title[WIN_MENU_NAME_MAX];
  winCutTitle(name, title, sizeof title);
  SetWindowTextA(view, title);
}

void winAddWindowMenuItem(const char* name) {
  HMENU menu = winWindowsPopup();
  // The list is extended even when there is no pop-up. The appended item uses the list's own
  // stored text, the last entry, so that menu and list agree.
  const int command = winMenuListAdd(&windowList(), name);
  if (!menu || command < 0) return;
  AppendMenuA(menu, MF_STRING, UINT_PTR(command), windowList().names[windowList().count - 1]);
}

// Every mark is cleared before one is set, so at most one listed window is checked. A view that is
// not found, or null, leaves none checked.
void winCheckWindowMenu(HWND view) {
  HMENU menu = winWindowsPopup();
  if (!menu) return;
  for (int i = 0; i < windowList().count; ++i)
    CheckMenuItem(menu, UINT(winMenuCommand(i)), MF_BYCOMMAND | MF_UNCHECKED);
  const int index = winFindViewIndex(view);
  if (index >= 0) CheckMenuItem(menu, UINT(winMenuCommand(index)), MF_BYCOMMAND | MF_CHECKED);
  logWindowMenu();
}

int winCreateView(void) {
  WindowRec* w = gWindow;
  if (!w) return 0;
  // The font must exist before the view, since winCreateViewWindow selects it into the view's DC.
  // Likewise the menu entry is added before winActivateView, which puts the check mark on it.
  winCreateFont();
  if (!winCreateViewWindow()) {
    // Without its view the window cannot be drawn: the manager's chain
    // stops with this error.
    return 2;
  }
  winSetWindowTitle(w->name);
  winAddWindowMenuItem(w->name);
  winActivateView(w);
  winUpdateMenus(1);
  // The palettes the last window's closing hid come back with a window.
  winShowOpenPalettes();
  return 0;
}

int winActivateView(WindowRec* w) {
  if (!w || !w->viewHwnd) return 0;
  HWND view = static_cast<HWND>(w->viewHwnd);
  SendMessageA(view, WM_CHILDACTIVATE, 0, 0);
  // The mark follows gWindow's view as it stands after the message has been handled, not
  // necessarily the view of w.
  winCheckWindowMenu(currentView());
  return 0;
}

int winResizeView(WindowRec*) { return 0; }

void winSetViewName(const char* name) {
  winSetWindowTitle(name);
  const int index = winFindViewIndex(currentView());
  HMENU menu = winWindowsPopup();
  // The caption has already changed by now; a view not found or a refused rename leaves only the
  // menu as it was.
  if (index < 0 || !winMenuListRename(&windowList(), index, name)) return;
  if (menu) {
    setMenuText(menu, index, windowList().names[index]);
    // setMenuText dropped the check mark, so it is put back for the current view.
    CheckMenuItem(menu, UINT(winMenuCommand(index)), MF_BYCOMMAND | MF_CHECKED);
  }
  logWindowMenu();
}

int winCloseView(void) {
  WindowRec* w = gWindow;
  if (!w || !w->viewHwnd) return 0;
  HWND view = static_cast<HWND>(w->viewHwnd);
  // The index must be taken while the record still holds its view handle, because the lookup
  // compares handles.
  const int index = winFindViewIndex(view);
  HMENU menu = winWindowsPopup();
  if (index >= 0 && winMenuListRemove(&windowList(), index) && menu) {
    // Later entries move up one place and take the commands of their new positions; the surplus
    // last item then goes. Closing index 0 of three leaves a count of 2: items 0 and 1 are
    // rewritten and position 2 is deleted.
    for (int i = index; i < windowList().count; ++i) setMenuText(menu, i, windowList().names[i]);
    DeleteMenu(menu, UINT(windowList().count), MF_BYPOSITION);
  }
  // The DC is released while its window still exists, before WM_MDIDESTROY.
  if (w->drawDC) winReleaseDC(view, static_cast<HDC>(w->drawDC));
  windSetDrawDC(w, nullptr);
  SendMessageA(winMdiClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(view), 0);
  windSetViewHandle(w, nullptr);
  logWindowMenu();
  // A count of 1 here still includes the window being closed, so this is the last one. Palettes
  // are only hidden, and winCreateView shows them again.
  if (gOrlun && gOrlun->windowCount <= 1) {
    ShowSouris();
    for (PaletteWindow* p : winPaletteWindows)
      if (p && p->window && IsWindowVisible(p->window)) ShowWindow(p->window, SW_HIDE);
  }
  return 0;
}

// ---- Device contexts and small routines --------------------------------------------------

HDC winGetDC(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  if (dc) ++sHeldDCs;
  return dc;
}

void winReleaseDC(HWND hwnd, HDC dc) {
  // The count falls only when Windows reports the release as done.
  if (dc && ReleaseDC(hwnd, dc)) --sHeldDCs;
}

int winHeldDCs(void) { return sHeldDCs; }

void winInvalRect(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  HWND view = currentView();
  if (!view) return;
  // The given right and bottom are inclusive while a RECT excludes them: 0 to 9 becomes 0 to 10,
  // ten pixels. The sum is done in int, so 32767 does not overflow.
  RECT r = {left, top, right + 1, bottom + 1};
  InvalidateRect(view, &r, FALSE);
}

void winGetViewDC(void) {
  WindowRec* w = gWindow;
  if (!w || !w->viewHwnd) return;
  HWND view = static_cast<HWND>(w->viewHwnd);
  // The old DC goes back first, which keeps the held count balanced.
  if (w->drawDC) winReleaseDC(view, static_cast<HDC>(w->drawDC));
  windSetDrawDC(w, winGetDC(view));
}

void winClientToScreenRect(HWND hwnd, RECT* r) {
  // A RECT is laid out as two POINTs, so both corners are converted in one call; the null window
  // stands for the screen.
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(r), 2);
}

void winScreenToClientRect(HWND hwnd, RECT* r) {
  MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(r), 2);
}

void winCenterWindow(HWND hwnd) {
  RECT r, area;
  GetWindowRect(hwnd, &r);
  HWND parent = GetParent(hwnd);
  if (parent) GetWindowRect(parent, &area);
  else GetWindowRect(GetDesktopWindow(), &area);
  // Half the spare width is added to the area's left edge: an area from 100 to 900 and a window
  // 200 wide give 100 + 600 / 2 = 400. The result is not clipped to the screen.
  const int x = area.left + ((area.right - area.left) - (r.right - r.left)) / 2;
  const int y = area.top + ((area.bottom - area.top) - (r.bottom - r.top)) / 2;
  SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

HWND winCreateHelpWindow(void) {
  // Created without WS_VISIBLE, the window stays hidden until winPlaceHelpWindow shows it. It is
  // owned by the main window handle, hWndOrlun.
  HWND w = CreateWindowExA(0, WIN_CLASS_HELP, "", WS_POPUP | WS_CAPTION | WS_MAXIMIZE,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           static_cast<HWND>(hWndOrlun), nullptr,
                           static_cast<HINSTANCE>(hInstOrlun), nullptr);
  if (!w) return nullptr;
  HDC dc = GetDC(w);  // the class's own DC: it keeps what is selected
  if (winDialogFont) SelectObject(dc, winDialogFont);
  SetBkMode(dc, TRANSPARENT);
  ReleaseDC(w, dc);
  return w;
}

namespace {

// The help window's outer size for a client area of width x height: its
// frame is measured from its own style, so that the client area is exact
// whatever the caption and borders take.
SIZE helpWindowSize(int width, int height) {
  RECT r = {0, 0, width, height};
  AdjustWindowRectEx(&r, WS_POPUP | WS_CAPTION, FALSE, 0);
  // The adjusted rectangle grows outwards, so its left and top turn negative and must be
  // subtracted: a 3-pixel frame round a width of 200 gives -3 to 203, that is 206.
  return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace

void winPlaceHelpWindow(HWND w, int x, int y, int width, int height) {
  const SIZE size = helpWindowSize(width, height);
  // Shown on top without being activated, so the keyboard focus stays where it was.
  SetWindowPos(w, HWND_TOP, x, y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

bool winPointerOnHelpWindow(int x, int y, int width, int height) {
  POINT p;
  if (!GetCursorPos(&p)) return false;
  // Takes the same client size as winPlaceHelpWindow and derives the same outer size, so caption
  // and borders count as part of the window. Position and pointer are in screen pixels; the right
  // and bottom edges are excluded.
  const SIZE size = helpWindowSize(width, height);
  return p.x >= x && p.x < x + size.cx && p.y >= y && p.y < y + size.cy;
}
