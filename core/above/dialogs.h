// dialogs.h -- what the core calls of the dialog manager (dialogs/).
//
// Defined in dialogs/: the end of a dialog in dialogs/ndlg_dialog.cpp, the
// rest in dialogs/ndlg.cpp. The core only declares here what it calls: the
// workers of the context services' dialogs (core/ctxtserv.h) and what the
// progress dialog needs. The records are the dialog manager's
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

#endif
