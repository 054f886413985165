// ndlg_dialog.cpp -- the end of a dialog's life.
#include "dialogs/ndlg_backend.h"
#include "dialogs/ndlg_spec.h"
#include "geomkern/gk_mem.h"

void ndlgDisposeDialog(NdlgDialog* dialog) {
  if (!dialog) return;
  if (dialog->hwnd) ndlgBackend()->destroyWindow(dialog->hwnd);
  ndlgFreeItems(dialog->items);
  ndlgFreeItems(dialog->frame);
  FreeSafe(dialog);
}
