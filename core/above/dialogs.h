// dialogs.h -- what the core calls of the dialog manager (dialogs/).
//
// Defined in dialogs/: the end of a dialog in dialogs/ndlg_dialog.cpp, the
// rest in dialogs/ndlg.cpp. The core only declares here what it calls: the
// workers of the context services' dialogs (core/ctxtserv.h) and what the
// progress dialog needs, and what the tools call of a dialog (so that their
// tests run on the dialog manager's fake). The records are the dialog manager's
// (dialogs/ndlg.h); the core never reads their fields.
#ifndef CORE_ABOVE_DIALOGS_H
#define CORE_ABOVE_DIALOGS_H

#include <cstdint>

#include "geomkern/gk_types.h"

struct Bmap;
struct NdlgDialog;

// 'APPL','IDLG': 0, or 3 (the error text set) when it cannot open.
int ndlgOpenDialogManager(void);

// Builds dialog number of the dialog specifications with its focus kind
// (with a picture painted over the whole dialog for the third); null when
// it cannot be built.
NdlgDialog* ndlgGetNewDialog(int number, int focusKind);
NdlgDialog* ndlgGetDialogById(int number, int focusKind);
NdlgDialog* ndlgGetDialogWithPicture(int number, int focusKind, Bmap* picture);

// Creates the window of a dialog built item by item; false when it fails.
bool ndlgOpenBuiltDialog(NdlgDialog* dialog, int flag);

// Destroys the dialog's window and frees its items, their texts, its frame
// item and the dialog. Pictures and callback arguments are the callers'.
// Null is ignored.
void ndlgDisposeDialog(NdlgDialog* dialog);

// Hides the dialog; shows it again.
void ndlgHideDialog(NdlgDialog* dialog);
void ndlgShowDialog(NdlgDialog* dialog);

// The dialog's title.
void ndlgSetDialogTitle(NdlgDialog* dialog, const char* title);

// The drawing callback of a user item.
typedef void (*NdlgDrawMethod)(NdlgDialog* dialog, int32_t item, void* arg);

// A user item is drawn by method(dialog, item, argument).
void ndlgAttachMethodUserItem(NdlgDialog* dialog, int32_t item, NdlgDrawMethod method,
                              void* argument);

// Has the item redrawn.
void ndlgInvalItem(NdlgDialog* dialog, int32_t item);

// The item's client rectangle (0, 0, width, height); all zero when missing.
BOITE_2D ndlgGetItemRect(NdlgDialog* dialog, int32_t item);

// ---- What the tools call besides (dialogs/ndlg_modal.cpp, ndlg_items.cpp) ----------------

// Makes the dialog modal: the running context's other overlays are
// suspended, events other than its hits are kept from the tool, and the
// dialog window takes the keyboard. Nothing for a null dialog.
void ndlgModalDialog(NdlgDialog* dialog);

// Ends the modal (or shared) state: ('SYST','EDLG', 0, code) posted when it
// was modal, else ('SYST','ESHR', 0, code); the overlays resumed, mode 0,
// and the current view given the keyboard back.
void ndlgEndModalDialog(NdlgDialog* dialog, int32_t code);

// The control's text in one shared buffer of 256 bytes (cut on a character
// boundary), overwritten by the next call; empty for a missing item or an
// empty control, null for a null dialog.
const char* ndlgGetTextItem(NdlgDialog* dialog, int32_t item);

// Enables the item when it is disabled and gives it the keyboard focus.
void ndlgMakeEditTextEdited(NdlgDialog* dialog, int32_t item);

#endif
