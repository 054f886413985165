// dialogs.h -- what the core calls of the dialog manager (dialogs/).
//
// Defined in dialogs/ndlg.cpp. The core only declares here what it calls:
// the workers of the context services' dialogs (core/ctxtserv.h) and what
// the progress dialog needs.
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

// Destroys a dialog's window and frees it; hides it; shows it again.
void ndlgDisposeDialog(NdlgDialog* dialog);
void ndlgHideDialog(NdlgDialog* dialog);
void ndlgShowDialog(NdlgDialog* dialog);

// The dialog's title.
void ndlgSetDialogTitle(NdlgDialog* dialog, const char* title);

// A user item is drawn by method(dialog, item, argument).
typedef void (*NdlgUserItemMethod)(NdlgDialog* dialog, int32_t item, void* argument);
void ndlgAttachMethodUserItem(NdlgDialog* dialog, int32_t item, NdlgUserItemMethod method,
                              void* argument);

// Has the item redrawn.
void ndlgInvalItem(NdlgDialog* dialog, int32_t item);

// The item's client rectangle (0, 0, width, height); all zero when missing.
BOITE_2D ndlgGetItemRect(NdlgDialog* dialog, int32_t item);

#endif
