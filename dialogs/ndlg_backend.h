// ndlg_backend.h -- the dialog backend: the Windows calls the dialog
// manager makes, as a table of functions.
//
// Two implementations exist: the Win32 one (dialogs/win32/ndlg_win32.h)
// and the headless recorder of the tests (tests/support/dlgrecorder.h). The
// wiring (ui/shell/wiring.cpp) installs one at start, checked to have every
// member set.
//
// Windows are opaque words: a dialog's window, one of its controls, the
// current view (WindowRec::viewHwnd) or the frame (hWndOrlun). Rectangles
// are left, top, right, bottom in pixels; texts are UTF-8 both ways.
#ifndef DIALOGS_NDLG_BACKEND_H
#define DIALOGS_NDLG_BACKEND_H

#include <cstddef>
#include <cstdint>

struct NdlgDialog;
struct NdlgItem;
struct NdlgPoint;
struct NdlgRect;

// What setScrollInfo sets (Windows' SIF_RANGE and SIF_POS).
constexpr uint32_t NDLG_SIF_RANGE = 0x1u;
constexpr uint32_t NDLG_SIF_POS = 0x4u;

struct NdlgBackend {
  // ---- Making and freeing windows ----------------------------------------------------

  // CreateDialogIndirectParamA with the program's instance, the template of
  // size bytes and the dialog procedure: the window, or null when refused.
  // The owner is the current view's title strip for a value bar (placement
  // NDLG_PLACE_VALUE_BAR), otherwise the frame window.
  void* (*createDialogIndirect)(const void* dialogTemplate, size_t size, int32_t position);
  // AdjustWindowRectEx without a menu: grows the client rectangle, in place,
  // to the window rectangle of those styles.
  void (*adjustWindowRectEx)(NdlgRect* rect, uint32_t style, uint32_t exStyle);
  // GetDialogBaseUnits: the horizontal and vertical base units.
  void (*getDialogBaseUnits)(int32_t* x, int32_t* y);
  // DestroyWindow.
  void (*destroyWindow)(void* window);
  // Attaches the dialog record to its window (GWLP_USERDATA).
  void (*setDialogUserData)(void* window, NdlgDialog* dialog);
  // Attaches an item record to its control (GWLP_USERDATA).
  void (*setItemUserData)(void* control, NdlgItem* item);
  // RegisterClassA of the user items' class NDLG_CLASS_CUSTOM (double
  // clicks, redrawn whole when resized, the window colour behind): false
  // when Windows refuses it.
  bool (*registerUserItemClass)(void);
  // GetDlgItem: the dialog's control of that id, or null.
  void* (*getDlgItem)(void* dialog, int32_t id);
  // WM_SETFONT with the program's interface font (winDialogFont), not
  // redrawn.
  void (*setDialogFont)(void* control);
  // Gives the dialog window and each of its controls (which carry their
  // item records by then) the dialog manager's own window procedures, the
  // classes' procedures kept in the kind table; the controls' own child
  // windows become read-only and pass their messages on.
  void (*subclassWindows)(void* window);

  // ---- Showing, placing, focus --------------------------------------------------------

  // ShowWindow SW_SHOW or SW_HIDE; the window's own WS_VISIBLE style (what
  // IsWindowVisible answers only when its parents are shown too).
  void (*showWindow)(void* window, bool show);
  bool (*isWindowShown)(void* window);
  // MoveWindow to rect, in its parent's client coordinates (the screen's
  // for a window without a parent), redrawn when repaint.
  void (*moveWindow)(void* window, const NdlgRect* rect, bool repaint);
  // GetClientRect; GetWindowRect (screen coordinates).
  void (*getClientRect)(void* window, NdlgRect* rect);
  void (*getWindowRect)(void* window, NdlgRect* rect);
  // ClientToScreen and ScreenToClient, in place.
  void (*clientToScreen)(void* window, NdlgPoint* point);
  void (*screenToClient)(void* window, NdlgPoint* point);
  // InvalidateRect of the whole client area, erased or not.
  void (*invalidateRect)(void* window, bool erase);
  // The title strip of that view repainted: its client area invalidated and
  // erased (the strip shows the label of its value bar).
  void (*repaintStrip)(void* view);
  // SetActiveWindow; SetFocus.
  void (*setActiveWindow)(void* window);
  void (*setFocus)(void* window);
  // GetCursorPos (screen coordinates).
  void (*getCursorPos)(NdlgPoint* point);

  // ---- Texts and states --------------------------------------------------------------

  // SetWindowTextA.
  void (*setWindowText)(void* window, const char* text);
  // GetWindowTextA: the text's length in bytes; the text and a zero are
  // written to buffer only when size is larger than that length.
  size_t (*getWindowText)(void* window, char* buffer, size_t size);
  // EnableWindow.
  void (*enableWindow)(void* window, bool enable);
  // IsDlgButtonChecked answering BST_CHECKED; CheckDlgButton with
  // BST_CHECKED or BST_UNCHECKED.
  bool (*isButtonChecked)(void* dialog, int32_t id);
  void (*checkButton)(void* dialog, int32_t id, bool checked);
  // DM_SETDEFID with the id, then BM_SETSTYLE BS_DEFPUSHBUTTON (redrawn) on
  // that push button.
  void (*setDefaultButton)(void* dialog, int32_t id);

  // ---- Popups and scroll bars -------------------------------------------------------

  // CB_RESETCONTENT; CB_ADDSTRING with the line's item data 0 (CB_SETITEMDATA);
  // CB_GETITEMHEIGHT of the lines; CB_GETCURSEL (-1 for none); CB_SETCURSEL.
  void (*popupReset)(void* control);
  void (*popupAdd)(void* control, const char* text);
  int32_t (*popupItemHeight)(void* control);
  int32_t (*popupGetChoice)(void* control);
  void (*popupSetChoice)(void* control, int32_t line);
  // SetScrollInfo of the control (SB_CTL) with the NDLG_SIF_ bits of what:
  // the range min to max and the position; redrawn when redraw.
  void (*setScrollInfo)(void* control, uint32_t what, int32_t min, int32_t max, int32_t pos,
                        bool redraw);
  // GetScrollInfo's position (SIF_POS).
  int32_t (*getScrollPos)(void* control);

  // ---- Popup menus outside dialogs ---------------------------------------------------

  // ndlgTrackPopupList: the popup menu of the texts shown and tracked.
  void (*trackPopupList)(int32_t check, char** texts, NdlgPoint at, bool alignRight,
                         const uint32_t* keep);
};

// Installs a backend (the table is copied).
void ndlgSetBackend(const NdlgBackend* backend);

// The installed backend; an empty table before ndlgSetBackend.
const NdlgBackend* ndlgBackend(void);

// The name of the first member of backend left null, or null when every
// member is set (the start-up check of the wiring).
const char* ndlgBackendMissing(const NdlgBackend* backend);

#endif
