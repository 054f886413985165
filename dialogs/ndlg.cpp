// ndlg.cpp -- the dialog manager: the dialogs of the dialog specifications
// and those built item by item, their windows, items and values.
#include "core/above/dialogs.h"

// Stands in for the dialog manager's start: nothing to register.
int ndlgOpenDialogManager(void) { return 0; }

// Stands in for building dialogs: none can be built.
NdlgDialog* ndlgGetNewDialog(int, int) { return nullptr; }
NdlgDialog* ndlgGetDialogById(int, int) { return nullptr; }
NdlgDialog* ndlgGetDialogWithPicture(int, int, Bmap*) { return nullptr; }
bool ndlgOpenBuiltDialog(NdlgDialog*, int) { return false; }

// Stands in for a dialog's window: there is none to hide, show or title.
void ndlgHideDialog(NdlgDialog*) {}
void ndlgShowDialog(NdlgDialog*) {}
void ndlgSetDialogTitle(NdlgDialog*, const char*) {}

// Stands in for a dialog's items: none to draw, redraw or measure.
void ndlgAttachMethodUserItem(NdlgDialog*, int32_t, NdlgDrawMethod, void*) {}
void ndlgInvalItem(NdlgDialog*, int32_t) {}
BOITE_2D ndlgGetItemRect(NdlgDialog*, int32_t) { return BOITE_2D{}; }
