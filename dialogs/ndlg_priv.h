// ndlg_priv.h -- what the dialog manager's files share: finding an item and
// its control, giving the view the focus back, and a dialog's modal state
// dropped when it is disposed.
#ifndef DIALOGS_NDLG_PRIV_H
#define DIALOGS_NDLG_PRIV_H

#include <cstddef>
#include <cstdint>

#include "dialogs/ndlg.h"

// The item record of that id, or null (also for a null dialog).
NdlgItem* ndlgFindItem(const NdlgDialog* dialog, int32_t id);

// The control of that id, or null: none for a null dialog, a dialog
// without a window or an id with no control.
void* ndlgControlOf(const NdlgDialog* dialog, int32_t id);

// The current document view becomes the active window and takes the
// keyboard focus (nothing without one).
void ndlgFocusView(void);

// The title strip of the current view is repainted (it shows the label of
// its value bar).
void ndlgRepaintStrip(void);

// A disposed dialog that is still modal or shared takes its 'DLOG' item
// with it, and the context's overlays are resumed.
void ndlgDropModalState(NdlgDialog* dialog);

// Copies text into a buffer of size bytes (size > 0) with its zero, cut to
// what fits on a UTF-8 character boundary.
void ndlgCopyText(char* buffer, size_t size, const char* text);

// Records that 'IDLG' opened the manager; whether it did since the backend
// was installed (ndlgManagerIsOpen, defined with the manager's other
// operations, so that the backend's file holds none of them).
void ndlgMarkManagerOpen(void);
bool ndlgManagerMarked(void);

#endif
