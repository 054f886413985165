// ndlg_win32.cpp -- the dialog backend on Win32.
//
// A value bar is a child of the current view's title strip; every other
// dialog is owned by the frame window.
#include "dialogs/win32/ndlg_win32.h"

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

namespace {

HWND ownerOf(int32_t position) {
  if (position != NDLG_PLACE_VALUE_BAR) return static_cast<HWND>(hWndOrlun);
  return gWindow ? winStripWindow(static_cast<HWND>(gWindow->viewHwnd)) : nullptr;
}

void* createDialogIndirect(const void* dialogTemplate, size_t, int32_t position) {
  return CreateDialogIndirectParamA(static_cast<HINSTANCE>(hInstOrlun),
                                    static_cast<LPCDLGTEMPLATEA>(dialogTemplate), ownerOf(position),
                                    ndlgDialogProc, 0);
}

void adjustWindowRectEx(NdlgRect* rect, uint32_t style, uint32_t exStyle) {
  RECT r = {LONG(rect->left), LONG(rect->top), LONG(rect->right), LONG(rect->bottom)};
  if (!AdjustWindowRectEx(&r, style, FALSE, exStyle)) return;
  *rect = {int32_t(r.left), int32_t(r.top), int32_t(r.right), int32_t(r.bottom)};
}

void getDialogBaseUnits(int32_t* x, int32_t* y) {
  const LONG units = GetDialogBaseUnits();
  *x = LOWORD(units);
  *y = HIWORD(units);
}

void destroyWindow(void* window) { DestroyWindow(static_cast<HWND>(window)); }

void setDialogUserData(void* window, NdlgDialog* dialog) {
  SetWindowLongPtrA(static_cast<HWND>(window), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(dialog));
}

bool registerUserItemClass(void) {
  WNDCLASSA wc = {};
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = ndlgUserItemProc;
  wc.hInstance = static_cast<HINSTANCE>(hInstOrlun);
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
  b.registerUserItemClass = registerUserItemClass;
  return b;
}

}  // namespace

const NdlgBackend* ndlgWin32Backend(void) {
  static const NdlgBackend backend = makeBackend();
  return &backend;
}
