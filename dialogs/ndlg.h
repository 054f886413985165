// ndlg.h -- the dialog manager's records: a dialog and its items.
//
// A dialog is a window of its own (a value bar docked in the title strip of
// the current view, or a tool window over it) made from a Win32 in-memory
// template. It is made either from its number in the dialog specification
// resource "DIALOGS.SPC" or item by item at run time; both go through the
// pending items of dialogs/ndlg_spec.h. The Windows side is reached only
// through the dialog backend (dialogs/ndlg_backend.h).
#ifndef DIALOGS_NDLG_H
#define DIALOGS_NDLG_H

#include <cstdint>

#include "core/above/dialogs.h"
#include "geomkern/gk_types.h"

struct Bmap;
struct NdlgDialog;

// A rectangle: left, top, right, bottom.
struct NdlgRect {
  int32_t left, top, right, bottom;
};

// A point, or an offset.
struct NdlgPoint {
  int32_t x, y;
};

// The callback that gives the lines of the popup menu a user item shows when
// clicked (a null-terminated array of texts). The drawing callback of a user
// item, NdlgDrawMethod, is declared with the functions the core calls, in
// core/above/dialogs.h.
typedef char** (*NdlgPopupListMethod)(NdlgDialog* dialog, int32_t item, void* arg);

// One control of a dialog, or its frame (the window itself); also the
// GWL_USERDATA of the control's window.
struct NdlgItem {
  NdlgItem* next;
  int32_t kind;              // row of the kind table (NdlgKind)
  uint32_t style, exStyle;   // copied from the row when the item is made
  int32_t id;                // 1, 2, 3 ... in list order: the tools' item number
  uint16_t* text;            // initial text, UTF-16, zero-terminated; or null
  NdlgRect rect;             // dialog units
  NdlgDialog* dialog;        // the dialog it belongs to
  uint8_t disabled;
  int32_t textKind;          // frame: 0 none, 1 red, 2 green, 3 blue, 4 white
  Bmap* bitmap;              // drawn centred in a user item; the caller's
  NdlgDrawMethod drawMethod;
  void* drawArg;
  NdlgPopupListMethod popupList;
  void* popupArg;
};

constexpr int NDLG_TITLE_MAX = 255;

// Dialog modes.
enum { NDLG_MODE_PASSIVE = 0, NDLG_MODE_SHARED = 1, NDLG_MODE_MODAL = 2 };

// The codes of ('SYST','MDLG') besides item ids: Return; Escape, the close
// box or 'MSHI' while modal; an edit field that lost the keyboard focus.
enum : int32_t { NDLG_HIT_RETURN = -4, NDLG_HIT_CANCEL = -5, NDLG_HIT_FOCUS_LOST = -6 };

struct NdlgDialog {
  void* hwnd;                // the dialog window; its GWL_USERDATA is this record
  int32_t position;          // placement code (NDLG_PLACE_...)
  int32_t windowKind;        // the procID of a specification; kept only
  NdlgItem* items;           // in id order
  NdlgItem* frame;           // the frame item (NDLG_KIND_FRAME)
  BOITE_2D rect;             // client rectangle of a dialog built item by item
  char title[NDLG_TITLE_MAX + 1];  // UTF-8
  int32_t nextItemId;        // starts at 1
  int32_t mode;              // NDLG_MODE_...
  int16_t focusKind;         // 1 for value bars
  Bmap* background;          // painted over the whole dialog; the caller's
};

// ---- The operations ------------------------------------------------------------------
//
// Those the core calls (opening, showing, freeing, the progress dialog's
// user item) are declared in core/above/dialogs.h. Every operation takes a
// null dialog and then does nothing or gives its empty result (0, false, an
// all-zero rectangle); an item id with no control is treated the same way.
// Items are numbered by their ids, 1, 2, 3 ... in list order.

// True once 'IDLG' opened the dialog manager (ndlgOpenDialogManager) with
// the backend installed now; installing a backend closes it again.
bool ndlgManagerIsOpen(void);

// ---- Dialogs built item by item ------------------------------------------------

// A new empty dialog (mode 0, next item id 1), the rectangle copied or all
// zero, the title copied (cut to 255 bytes on a character boundary) or
// empty. It becomes the one dialog under construction: the pending items
// are emptied. visible and goAway are ignored.
NdlgDialog* ndlgNewDialog(const BOITE_2D* rect, int32_t windowKind, bool visible, bool goAway,
                          const char* title, int32_t position, int32_t focusKind);

// Appends an item to the dialog under construction: the rectangle (pixels
// of the client area) moved by (5, 5), the dialog's rectangle grown to hold
// it with a margin of 5. Types: 0 and 64 a user item, 4 and 7 a push button,
// 5 a check box, 6 a radio button, 8 a label, 16 an edit field, 32 a scroll
// bar (horizontal when wider than tall), 65 a popup. Any other type, or a
// dialog that is not the one under construction, adds nothing. The dialog.
NdlgDialog* ndlgAddItem(NdlgDialog* dialog, BOITE_2D rect, int32_t type, const char* text);

// ---- Hooks of the view's redraw, which dialogs do not need ------------------------

void ndlgDrawDialog(NdlgDialog* dialog);
void ndlgMoveDialog(NdlgDialog* dialog, int32_t position);
void ndlgBeforeShow(NdlgDialog* dialog);
// Always false: a dialog is a window of its own, never drawn into the view.
bool ndlgPointInDialog(NdlgDialog* dialog, NdlgPoint point);
bool ndlgIsDrawnInView(NdlgDialog* dialog);

// The dialog's mode (NDLG_MODE_...), 0 for null.
int32_t ndlgGetDialogMode(NdlgDialog* dialog);

// ---- Modal and shared states -----------------------------------------------------
//
// A dialog is made modal or shared by a feedback item 'DLOG' on the top
// context whose filter sees every event before the tool: while modal it
// turns 'MSHI' into ('SYST','MDLG', 0, -5) and swallows every event but
// 'MDLG'; while shared it lets everything through. Modal also suspends the
// context's other overlays and refuses user input elsewhere (feedIsModal).
// (ndlgModalDialog and ndlgEndModalDialog, which tools call, are in
// core/above/dialogs.h.)

void ndlgShowSharedDialog(NdlgDialog* dialog);

// ---- Texts and values ------------------------------------------------------------------

// (ndlgGetTextItem, which tools call, is in core/above/dialogs.h.)

// Sets the control's text. The change notifications that arrive meanwhile
// are not hits (ndlgIsSettingText).
void ndlgSetTextItem(NdlgDialog* dialog, int32_t item, const char* text);
bool ndlgIsSettingText(void);

// The text of a number: "%d"; "%f" (six decimals, a point whatever the
// locale); a length in the current unit; an angle (radians) in the current
// angle unit.
void ndlgSetTextInteger(NdlgDialog* dialog, int32_t item, int32_t value);
void ndlgSetTextFloat(NdlgDialog* dialog, int32_t item, double value);
void ndlgSetTextWorld(NdlgDialog* dialog, int32_t item, double length);
void ndlgSetTextAngle(NdlgDialog* dialog, int32_t item, double radians);

// Items first to first + 2 take the x, y and z of point minus origin as
// lengths, framed red, green and blue (text kinds 1, 2, 3). With the current
// window's relative coordinates on, its working origin replaces origin.
void ndlgSetTextPOINT3D(NdlgDialog* dialog, int32_t first, POINT3D origin, POINT3D point);
// Items first to first + 2 take three angles, framed the same way.
void ndlgSetTextROT3D(NdlgDialog* dialog, int32_t first, const float angles[3]);

// Reading a text typed by the user. The whole text must be the number, with
// blanks around it allowed, read the same in every locale ("12abc" does not
// read). True when it reads and, for each bound whose check flag is set,
// min <= value <= max; *out is written whenever it reads, even when a bound
// fails, and left alone when it does not.
//   World: a length in the current unit (*out in world units).
//   Angle: an angle in the current angle unit (*out in radians).
//   Float: a decimal number that fits a float.
//   Int:   an integer that fits 32 bits.
//   Short: an integer that fits 32 bits; *out takes its low 16 bits and the
//          bounds are checked on them, but a number outside 16 bits answers
//          false (70000 never passes as 4464).
bool ndlgVerifyWorld(const char* text, float* out, double min, double max, bool checkMin,
                     bool checkMax);
bool ndlgVerifyAngle(const char* text, float* out, double min, double max, bool checkMin,
                     bool checkMax);
bool ndlgVerifyFloat(const char* text, float* out, double min, double max, bool checkMin,
                     bool checkMax);
bool ndlgVerifyInt(const char* text, int32_t* out, int32_t min, int32_t max, bool checkMin,
                   bool checkMax);
bool ndlgVerifyShort(const char* text, int16_t* out, int32_t min, int32_t max, bool checkMin,
                     bool checkMax);

// Reads items first to first + 2 as lengths; when all three read, *out is
// them plus origin (the working origin with relative coordinates on).
bool ndlgVerifyCoordXYZ(NdlgDialog* dialog, int32_t first, POINT3D origin, POINT3D* out);
// Reads items first to first + 2 as angles; out[] written when all read.
bool ndlgVerifyRotXYZ(NdlgDialog* dialog, int32_t first, float out[3]);

// (ndlgMakeEditTextEdited, which tools call, is in core/above/dialogs.h.)

// ---- Buttons, enabling and framing -------------------------------------------------

// The check box or radio button is checked; checks, unchecks, toggles it.
bool ndlgIsActivateItem(NdlgDialog* dialog, int32_t item);
void ndlgActivateItem(NdlgDialog* dialog, int32_t item);
void ndlgDeactivateItem(NdlgDialog* dialog, int32_t item);
void ndlgToggleItem(NdlgDialog* dialog, int32_t item);
// The item's disabled flag and its control's state, together.
void ndlgEnableItem(NdlgDialog* dialog, int32_t item);
void ndlgDisableItem(NdlgDialog* dialog, int32_t item);
// The push button becomes the dialog's default button.
void ndlgSetOkButton(NdlgDialog* dialog, int32_t item);
// A white frame (text kind 4) on, or none; redrawn.
void ndlgSpecialItem(NdlgDialog* dialog, int32_t item, bool on);

// ---- Popups and scroll bars ---------------------------------------------------------

// The popup's lines become the texts of a kernel array (null-terminated; a
// line "---" is a separator), and its control is made (min(count, 5) + 2)
// line heights tall so that its list shows up to 5 lines; a null array only
// empties it. Popups only.
void ndlgSetPopupList(NdlgDialog* dialog, int32_t item, char** texts);
// The selected line from 0; 0 also when none is selected.
int32_t ndlgGetPopupChoice(NdlgDialog* dialog, int32_t item);
void ndlgSetPopupChoice(NdlgDialog* dialog, int32_t item, int32_t line);

// A scroll bar's range and position, redrawn; the position (0 for an item
// that is not a scroll bar).
void ndlgSetScrollLimits(NdlgDialog* dialog, int32_t item, int32_t min, int32_t max);
void ndlgSetScrollValue(NdlgDialog* dialog, int32_t item, int32_t value);
int32_t ndlgGetScrollValue(NdlgDialog* dialog, int32_t item);

// ---- User items (nothing for other items) ---------------------------------------------

// The user item shows the picture centred and forgets its drawing callback;
// redrawn. (ndlgAttachMethodUserItem, the other way round, is in
// core/above/dialogs.h.)
void ndlgAttachBitmapUserItem(NdlgDialog* dialog, int32_t item, Bmap* picture);
// A click on the user item shows a popup menu of the texts list(dialog,
// item, argument) gives.
void ndlgAttachPopupUserItem(NdlgDialog* dialog, int32_t item, NdlgPopupListMethod list,
                             void* argument);

// ---- Popup menus -------------------------------------------------------------------------

// Shows a popup menu of the texts (null-terminated; "---" a separator) at
// the screen point, right-aligned when asked, the line at position check
// checked when check is above 0, and waits for the choice: the chosen line
// reaches the frame window as ('SYST','POPU', 0, position). With codes to
// keep (ended by 0), the running context's other overlays are suspended
// meanwhile; null suspends none. Through the dialog backend
// (trackPopupList).
void ndlgTrackPopupList(int32_t check, char** texts, NdlgPoint at, bool alignRight,
                        const FourCC* keep);

// ---- Geometry ----------------------------------------------------------------------------

// The dialog window's rectangle in the frame window's client coordinates.
BOITE_2D ndlgGetDialogRect(NdlgDialog* dialog);
// The control's client rectangle in screen coordinates.
BOITE_2D ndlgGetItemScreenRect(NdlgDialog* dialog, int32_t item);
// The mouse pointer in screen coordinates (relate it to the item through
// ndlgGetItemScreenRect).
NdlgPoint ndlgGetItemMouse(NdlgDialog* dialog, int32_t item);
// The item's control, or the dialog's window for item 0.
void* ndlgGetItemWindow(NdlgDialog* dialog, int32_t item);

#endif
