// ndlg_spec.h -- the dialog manager's inner layer: reading dialog
// specifications from "DIALOGS.SPC", the pending items a dialog is built
// from, its Win32 template, its window and its placement.
//
// While a dialog is being built, module state holds its pending items and
// its pending frame; they pass to the dialog once its window exists, so only
// one dialog can be under construction at a time. Everything here runs on
// the event loop's thread.
#ifndef DIALOGS_NDLG_SPEC_H
#define DIALOGS_NDLG_SPEC_H

#include <cstddef>
#include <cstdint>

#include "dialogs/ndlg.h"

// The interruption raised when Windows refuses a dialog window; also the
// start of the error text of a damaged resource.
extern const char NDLG_UNABLE_TO_OPEN[];  // "Unable to open a dialog"

// ---- Specifications ---------------------------------------------------------

// Copies of one dialog's window record and item list, in blocks of the
// current pool (free them with Free).
struct NdlgSpecCopy {
  uint8_t* dlog;
  size_t dlogSize;
  uint8_t* ditl;
  size_t ditlSize;
};

// Reads dialog number's records from the resource "DIALOGS.SPC". True with
// both copies made. False when the number is not in the index (nothing
// else happens), or when the resource is missing or damaged: the index
// shorter than its 800 bytes, the dialog's offsets out of order or past the
// end, its window record too short for its title and placement, or an item
// record (up to the one that ends the list) past its list; the error text
// (errSetStrError) then says what is wrong. No block is left over either way.
bool ndlgReadSpec(int32_t number, NdlgSpecCopy* copy);

// Makes dialog number from its specification and creates its window: the
// dialog, mode 0, with its items and frame attached and itself attached to
// its window; null when the number is not in the resource or the resource is
// missing or damaged. When Windows refuses the window it raises "Unable to
// open a dialog" (garbyTryToRaise); without a guard it returns null. Either
// way nothing is left allocated.
NdlgDialog* ndlgLoadSpecDialog(int32_t number);

// Appends the items of an item list of size bytes to the pending items, ids
// from 1 in list order, each item's kind from its type: a control by number,
// a picture or an unknown type ends the list there. The disabled bit counts
// for every kind but labels and popups. A record past the list ends it too.
void ndlgReadItemList(const uint8_t* ditl, size_t size);

// ---- Pending items -------------------------------------------------------------

// Adds a pending item of kind row `kind`, rectangle `pixels` (relative to
// the dialog's client area), id, text (length bytes of UTF-8; none when
// length is 0) and disabled flag. An edit field is made 20 pixels tall
// whatever its rectangle says; the rectangle is turned into dialog units
// with the backend's base units. A frame-row item becomes the pending frame
// (replacing one left over) and records dialog; any other is appended to
// the pending items.
void ndlgAddPendingItem(int32_t kind, NdlgRect pixels, int32_t id, const char* text,
                        size_t length, uint8_t disabled, NdlgDialog* dialog);

// The pending items (in order) and the pending frame; null when none.
NdlgItem* ndlgPendingItems(void);
NdlgItem* ndlgPendingFrame(void);

// Hands the pending items and frame over to the caller (the module keeps
// none, and no dialog is under construction any more).
void ndlgTakePending(NdlgItem** items, NdlgItem** frame);

// Frees the pending items and frame; no dialog is under construction.
void ndlgEmptyPending(void);

// The dialog built item by item whose items are pending (ndlgNewDialog
// names it), or null.
void ndlgSetBuilding(NdlgDialog* dialog);
NdlgDialog* ndlgBuilding(void);

// Frees a list of items and their texts.
void ndlgFreeItems(NdlgItem* items);

// a * b / c rounded to the nearest integer, halves away from zero, as
// Windows' MulDiv; -1 when c is 0 or the result does not fit.
int32_t ndlgMulDiv(int32_t a, int32_t b, int32_t c);

// ---- Template, window and placement -------------------------------------------------

// The value bar's layout, in dialog units: the first pending item moved so
// that its top-left corner is at (1, 1), the pending frame from (0, 0) to
// the last item's right edge + 2 and the lowest bottom edge + 2.
void ndlgLayoutValueBar(void);

// A new block of the current pool (free it with Free) holding the Win32
// dialog template (DLGTEMPLATE and its items, little-endian, each item on a
// 4-byte boundary) built from the pending frame and items, and its size in
// *size. A value bar (NDLG_PLACE_VALUE_BAR) is a child without a caption.
// Null (size 0) without a pending frame.
uint8_t* ndlgBuildTemplate(int32_t position, size_t* size);

// Creates the dialog window of the pending frame and items: a value bar is
// laid out first; the template is freed in every case. When no window comes
// back the pending items are freed and "Unable to open a dialog" is raised
// (garbyTryToRaise); the result is then null.
void* ndlgCreateWindow(int32_t position);

// The offset from the current view's top-left client corner at which the
// dialog's window of width x height goes in a view whose client
// area is viewWidth x viewHeight, by the dialog's placement code: its own
// rectangle's corner for code 0 (and for codes the program does not know),
// (0, 0) for a value bar, which is never moved.
NdlgPoint ndlgPlaceDialog(const NdlgDialog* dialog, int32_t viewWidth, int32_t viewHeight,
                          int32_t width, int32_t height);

#endif
