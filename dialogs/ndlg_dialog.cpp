// ndlg_dialog.cpp -- the end of a dialog's life.
#include "dialogs/ndlg_backend.h"
#include "dialogs/ndlg_priv.h"
#include "dialogs/ndlg_spec.h"
#include "geomkern/gk_mem.h"

void ndlgDisposeDialog(NdlgDialog* dialog) {
  if (!dialog) return;
  // Its 'DLOG' item would otherwise filter events through a freed record
  // and keep user input refused until the context ends.
  ndlgDropModalState(dialog);
  // A dialog still under construction takes its pending items with it.
  if (dialog == ndlgBuilding()) ndlgEmptyPending();
  if (dialog->hwnd) ndlgBackend()->destroyWindow(dialog->hwnd);
  ndlgFreeItems(dialog->items);
  ndlgFreeItems(dialog->frame);
  FreeSafe(dialog);
}
