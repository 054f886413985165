// ndlg_win32.cpp -- the dialog backend on Win32.
//
// A value bar is a child of the current view's title strip; every other
// dialog is owned by the frame window.
#include "dialogs/win32/ndlg_win32.h"

#include <cstring>
#include <string>

#include "dialogs/ndlg.h"
#include "dialogs/ndlg_backend.h"
#include "dialogs/ndlg_kinds.h"
#include "dialogs/ndlg_spc.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "ui/win32/winshell.h"

// The portable copies of Windows' values must be Windows' values.
static_assert(NDLG_WS_POPUP == WS_POPUP && NDLG_WS_CHILD == WS_CHILD && NDLG_WS_VISIBLE == WS_VISIBLE &&
              NDLG_WS_CAPTION == WS_CAPTION && NDLG_WS_BORDER == WS_BORDER &&
              NDLG_WS_VSCROLL == WS_VSCROLL && NDLG_WS_SYSMENU == WS_SYSMENU &&
              NDLG_WS_GROUP == WS_GROUP && NDLG_WS_TABSTOP == WS_TABSTOP, "window styles");
static_assert(NDLG_WS_EX_NOPARENTNOTIFY == WS_EX_NOPARENTNOTIFY &&
              NDLG_WS_EX_TOOLWINDOW == WS_EX_TOOLWINDOW, "extended styles");
static_assert(NDLG_ES_AUTOHSCROLL == ES_AUTOHSCROLL && NDLG_BS_PUSHBUTTON == BS_PUSHBUTTON &&
              NDLG_BS_CHECKBOX == BS_CHECKBOX && NDLG_BS_RADIOBUTTON == BS_RADIOBUTTON &&
              NDLG_BS_GROUPBOX == BS_GROUPBOX && NDLG_CBS_DROPDOWNLIST == CBS_DROPDOWNLIST &&
              NDLG_CBS_OWNERDRAWFIXED == CBS_OWNERDRAWFIXED && NDLG_CBS_HASSTRINGS == CBS_HASSTRINGS &&
              NDLG_SBS_HORZ == SBS_HORZ && NDLG_SBS_VERT == SBS_VERT && NDLG_SS_ICON == SS_ICON &&
              NDLG_SS_BLACKRECT == SS_BLACKRECT && NDLG_SS_BLACKFRAME == SS_BLACKFRAME,
              "control styles");

static_assert(NDLG_SIF_RANGE == SIF_RANGE && NDLG_SIF_POS == SIF_POS, "scroll info bits");

namespace {

HWND hwndOf(void* window) { return static_cast<HWND>(window); }

// The strip is looked up again on each call, so a value bar lands on whichever view is current
// when it is created. With no current view the result is null and the dialog is created without a
// parent.
HWND ownerOf(int32_t position) {
  if (position != NDLG_PLACE_VALUE_BAR) return static_cast<HWND>(hWndOrlun);
  return gWindow ? winStripWindow(static_cast<HWND>(gWindow->viewHwnd)) : nullptr;
}

// The size goes unused because Windows reads the extent from the template itself. The final 0 is
// what WM_INITDIALOG gets as its lParam, so the dialog's record does not travel that way:
// setDialogUserData ties it to the window.
void* createDialogIndirect(const void* dialogTemplate, size_t, int32_t position) {
  return CreateDialogIndirectParamA(static_cast<HINSTANCE>(hInstOrlun),
                                    static_cast<LPCDLGTEMPLATEA>(dialogTemplate), ownerOf(position),
                                    ndlgDialogProc, 0);
}

// Grows a client rectangle to the window rectangle around it, in place, for a window without a
// menu bar. With a one-pixel border, {0, 0, 100, 50} becomes {-1, -1, 101, 51}. On failure the
// rectangle stays as it was.
void adjustWindowRectEx(NdlgRect* rect, uint32_t style, uint32_t exStyle) {
  RECT r = {LONG(rect->left), LONG(rect->top), LONG(rect->right), LONG(rect->bottom)};
  if (!AdjustWindowRectEx(&r, style, FALSE, exStyle)) return;
  *rect = {int32_t(r.left), int32_t(r.top), int32_t(r.right), int32_t(r.bottom)};
}

// Both units come packed in one value, the horizontal in the low word: 0x00100008 gives x = 8 and
// y = 16. They belong to the system font, not to winDialogFont.
void getDialogBaseUnits(int32_t* x, int32_t* y) {
  const LONG units = GetDialogBaseUnits();
  *x = LOWORD(units);
  *y = HIWORD(units);
}

void destroyWindow(void* window) { DestroyWindow(static_cast<HWND>(window)); }

// The window holds a bare pointer and owns nothing, so the record must live as long as anything
// reads this slot. Dialog windows keep an NdlgDialog here and controls an NdlgItem; a reader must
// know which kind of window it has before casting.
void setDialogUserData(void* window, NdlgDialog* dialog) {
  SetWindowLongPtrA(static_cast<HWND>(window), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(dialog));
}

void setItemUserData(void* control, NdlgItem* item) {
  SetWindowLongPtrA(hwndOf(control), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(item));
}

void* getDlgItem(void* dialog, int32_t id) { return GetDlgItem(hwndOf(dialog), int(id)); }

// Without winDialogFont the control keeps the font it has. WM_SETFONT does not hand the font over,
// so it must outlive the controls using it.
void setDialogFont(void* control) {
  if (winDialogFont)
    SendMessageA(hwndOf(control), WM_SETFONT, reinterpret_cast<WPARAM>(winDialogFont), FALSE);
}

void subclassWindows(void* window) { ndlgSubclassWindows(hwndOf(window)); }

void showWindow(void* window, bool show) { ShowWindow(hwndOf(window), show ? SW_SHOW : SW_HIDE); }

// Tests the window's own style bit. IsWindowVisible would also require visible parents, and so
// report a shown control as hidden while its dialog is hidden.
bool isWindowShown(void* window) {
  return (GetWindowLongA(hwndOf(window), GWL_STYLE) & WS_VISIBLE) != 0;
}

// Turns edges into a corner and a size: {10, 20, 110, 50} is placed at (10, 20), 100 wide and 30
// high. For a child window the corner counts from the parent's client area, otherwise from the
// screen.
void moveWindow(void* window, const NdlgRect* r, bool repaint) {
  MoveWindow(hwndOf(window), r->left, r->top, r->right - r->left, r->bottom - r->top,
             repaint ? TRUE : FALSE);
}

void fromRect(const RECT& r, NdlgRect* out) {
  *out = {int32_t(r.left), int32_t(r.top), int32_t(r.right), int32_t(r.bottom)};
}

void getClientRect(void* window, NdlgRect* rect) {
  RECT r = {};
  GetClientRect(hwndOf(window), &r);
  fromRect(r, rect);
}

// The result is in screen coordinates even for a control, so its corners must go through
// screenToClient of the parent before moveWindow can use them.
void getWindowRect(void* window, NdlgRect* rect) {
  RECT r = {};
  GetWindowRect(hwndOf(window), &r);
  fromRect(r, rect);
}

void clientToScreen(void* window, NdlgPoint* point) {
  POINT p = {LONG(point->x), LONG(point->y)};
  ClientToScreen(hwndOf(window), &p);
  *point = {int32_t(p.x), int32_t(p.y)};
}

void screenToClient(void* window, NdlgPoint* point) {
  POINT p = {LONG(point->x), LONG(point->y)};
  ScreenToClient(hwndOf(window), &p);
  *point = {int32_t(p.x), int32_t(p.y)};
}

void invalidateRect(void* window, bool erase) {
  InvalidateRect(hwndOf(window), nullptr, erase ? TRUE : FALSE);
}

void repaintStrip(void* view) {
  HWND strip = winStripWindow(hwndOf(view));
  if (!strip) return;
  RECT r;
  GetClientRect(strip, &r);
  InvalidateRect(strip, &r, TRUE);
}

void setActiveWindow(void* window) { SetActiveWindow(hwndOf(window)); }
void setFocus(void* window) { SetFocus(hwndOf(window)); }

void getCursorPos(NdlgPoint* point) {
  POINT p = {};
  GetCursorPos(&p);
  *point = {int32_t(p.x), int32_t(p.y)};
}

void setWindowText(void* window, const char* text) { SetWindowTextA(hwndOf(window), text); }

// Returns the text's full length even when it does not fit, and in that case leaves the buffer
// untouched. For "hello", size 6 receives the text and its terminator, while size 5 receives
// nothing and still returns 5. A caller must compare the result with size before reading the
// buffer.
size_t getWindowText(void* window, char* buffer, size_t size) {
  // The length may be counted high (it is an upper bound): the text read
  // says how long it really is.
  const int bound = GetWindowTextLengthA(hwndOf(window));
  if (bound <= 0) {
    if (size) buffer[0] = '\0';
    return 0;
  }
  std::string text(size_t(bound) + 1, '\0');
  const int n = GetWindowTextA(hwndOf(window), &text[0], bound + 1);
  text.resize(n > 0 ? size_t(n) : 0);
  if (text.size() < size) std::memcpy(buffer, text.c_str(), text.size() + 1);
  return text.size();
}

void enableWindow(void* window, bool enable) { EnableWindow(hwndOf(window), enable ? TRUE : FALSE); }

// The third, indeterminate state of a three-state button counts as not checked.
bool isButtonChecked(void* dialog, int32_t id) {
  return IsDlgButtonChecked(hwndOf(dialog), int(id)) == BST_CHECKED;
}

// Changes this one button alone; the other radio buttons of a group must be cleared by their own
// calls.
void checkButton(void* dialog, int32_t id, bool checked) {
  CheckDlgButton(hwndOf(dialog), int(id), checked ? BST_CHECKED : BST_UNCHECKED);
}

// The message tells the dialog which id Enter stands for; the style makes the button look like the
// default one.
void setDefaultButton(void* dialog, int32_t id) {
  SendMessageA(hwndOf(dialog), DM_SETDEFID, WPARAM(id), 0);
  if (HWND button = GetDlgItem(hwndOf(dialog), int(id)))
    SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void popupReset(void* control) { SendMessageA(hwndOf(control), CB_RESETCONTENT, 0, 0); }

void popupAdd(void* control, const char* text) {
  const LRESULT at = SendMessageA(hwndOf(control), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  // A failed add returns a negative code, which must not be used as a line. The returned index is
  // used because a sorted list may insert the text anywhere.
  if (at >= 0) SendMessageA(hwndOf(control), CB_SETITEMDATA, WPARAM(at), 0);
}

int32_t popupItemHeight(void* control) {
  return int32_t(SendMessageA(hwndOf(control), CB_GETITEMHEIGHT, 0, 0));
}

int32_t popupGetChoice(void* control) {
  const LRESULT line = SendMessageA(hwndOf(control), CB_GETCURSEL, 0, 0);
  return line == CB_ERR ? -1 : int32_t(line);
}

// A line of -1 clears the choice, matching what popupGetChoice returns for none. Windows sends no
// selection-change notice for a choice set this way.
void popupSetChoice(void* control, int32_t line) {
  SendMessageA(hwndOf(control), CB_SETCURSEL, WPARAM(line), 0);
}

void setScrollInfo(void* control, uint32_t what, int32_t min, int32_t max, int32_t pos,
                   bool redraw) {
  SCROLLINFO si = {};
  si.cbSize = sizeof si;
  // Windows reads just the fields this mask names, so a caller setting the position alone may pass
  // any range. The NDLG_SIF bits pass straight through because the assertion above holds them
  // equal to Windows' own.
  si.fMask = what;
  si.nMin = min;
  si.nMax = max;
  si.nPos = pos;
  SetScrollInfo(hwndOf(control), SB_CTL, &si, redraw ? TRUE : FALSE);
}

// Gives the position last set, not the thumb's place during a drag. A failure also reads as 0.
int32_t getScrollPos(void* control) {
  SCROLLINFO si = {};
  si.cbSize = sizeof si;
  si.fMask = SIF_POS;
  if (!GetScrollInfo(hwndOf(control), SB_CTL, &si)) return 0;
  return si.nPos;
}

// Must succeed before a dialog with such an item is created, since Windows cannot make a control
// of an unknown class. Registering the same class a second time fails, and so returns false.
bool registerUserItemClass(void) {
  WNDCLASSA wc = {};
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ndlgUserItemProc;
  wc.hInstance = static_cast<HINSTANCE>(hInstOrlun);
  // Windows takes a system colour as a brush when it is given as its index plus one.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = NDLG_CLASS_CUSTOM;
  return RegisterClassA(&wc) != 0;
}

// Member by member, so that a member added to the table is never filled by
// the wrong function; the wiring refuses one left unset.
NdlgBackend makeBackend(void) {
  NdlgBackend b = {};
  b.createDialogIndirect = createDialogIndirect;
  b.adjustWindowRectEx = adjustWindowRectEx;
  b.getDialogBaseUnits = getDialogBaseUnits;
  b.destroyWindow = destroyWindow;
  b.setDialogUserData = setDialogUserData;
  b.setItemUserData = setItemUserData;
  b.registerUserItemClass = registerUserItemClass;
  b.getDlgItem = getDlgItem;
  b.setDialogFont = setDialogFont;
  b.subclassWindows = subclassWindows;
  b.showWindow = showWindow;
  b.isWindowShown = isWindowShown;
  b.moveWindow = moveWindow;
  b.getClientRect = getClientRect;
  b.getWindowRect = getWindowRect;
  b.clientToScreen = clientToScreen;
  b.screenToClient = screenToClient;
  b.invalidateRect = invalidateRect;
  b.repaintStrip = repaintStrip;
  b.setActiveWindow = setActiveWindow;
  b.setFocus = setFocus;
  b.getCursorPos = getCursorPos;
  b.setWindowText = setWindowText;
  b.getWindowText = getWindowText;
  b.enableWindow = enableWindow;
  b.isButtonChecked = isButtonChecked;
  b.checkButton = checkButton;
  b.setDefaultButton = setDefaultButton;
  b.popupReset = popupReset;
  b.popupAdd = popupAdd;
  b.popupItemHeight = popupItemHeight;
  b.popupGetChoice = popupGetChoice;
  b.popupSetChoice = popupSetChoice;
  b.setScrollInfo = setScrollInfo;
  b.getScrollPos = getScrollPos;
  b.trackPopupList = ndlgWinTrackPopupList;
  return b;
}

}  // namespace

// The table is built on the first call and the same pointer is returned from then on; it stays
// valid until the program ends and is not the caller's to free.
const NdlgBackend* ndlgWin32Backend(void) {
  static const NdlgBackend backend = makeBackend();
  return &backend;
}
