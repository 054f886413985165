// ndlg.cpp -- the dialog manager: the dialogs of the dialog specifications
// and those built item by item, their windows, items and values.
#include "core/above/dialogs.h"
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "dialogs/ndlg.h"
#include "dialogs/ndlg_backend.h"
#include "dialogs/ndlg_spec.h"
#include "geomkern/gk_msg.h"

namespace {

// Stands in for setting a dialog up once its window exists (placing it,
// its scroll bars, its controls' records, fonts, showing it): the window
// stays where Windows made it, hidden.
void setUpDialog(NdlgDialog*) {}

}  // namespace

// ---- Start-up --------------------------------------------------------------------

int ndlgOpenDialogManager(void) {
  if (ndlgBackend()->registerUserItemClass()) return EVT_DONE;
  errSetStrError("Cannot open dialog manager");
  return EVT_FATAL;
}

// ---- Making dialogs -----------------------------------------------------------------

NdlgDialog* ndlgGetNewDialog(int number, int focusKind) {
  NdlgDialog* dialog = ndlgLoadSpecDialog(number);
  if (!dialog) return nullptr;
  dialog->focusKind = int16_t(focusKind);
  setUpDialog(dialog);
  return dialog;
}

NdlgDialog* ndlgGetDialogById(int number, int focusKind) {
  return ndlgGetNewDialog(number, focusKind);
}

NdlgDialog* ndlgGetDialogWithPicture(int number, int focusKind, Bmap* picture) {
  NdlgDialog* dialog = ndlgGetNewDialog(number, focusKind);
  if (dialog) dialog->background = picture;
  return dialog;
}

// Stands in for opening a dialog built item by item: none can be opened.
bool ndlgOpenBuiltDialog(NdlgDialog*, int) { return false; }

// Stands in for a dialog's window: there is none to hide, show or title.
void ndlgHideDialog(NdlgDialog*) {}
void ndlgShowDialog(NdlgDialog*) {}
void ndlgSetDialogTitle(NdlgDialog*, const char*) {}

// Stands in for a dialog's items: none to draw, redraw or measure.
void ndlgAttachMethodUserItem(NdlgDialog*, int32_t, NdlgDrawMethod, void*) {}
void ndlgInvalItem(NdlgDialog*, int32_t) {}
BOITE_2D ndlgGetItemRect(NdlgDialog*, int32_t) { return BOITE_2D{}; }

// ---- Texts and the modal state ------------------------------------------------------

// Stands in for the controls' texts: a dialog's window is never shown, so
// its controls hold no text and nothing is written into them.
const char* ndlgGetTextItem(NdlgDialog* dialog, int32_t) { return dialog ? "" : nullptr; }
void ndlgSetTextItem(NdlgDialog*, int32_t, const char*) {}

// Stands in for the modal state without its feedback item: only the mode
// changes, and ending it posts what a tool waits for.
void ndlgModalDialog(NdlgDialog* dialog) {
  if (dialog) dialog->mode = NDLG_MODE_MODAL;
}

void ndlgEndModalDialog(NdlgDialog* dialog, int32_t item) {
  if (!dialog) return;
  evtPost(EVT_SYST, dialog->mode == NDLG_MODE_MODAL ? EVM_EDLG : EVM_ESHR, 0, item);
  dialog->mode = NDLG_MODE_PASSIVE;
}
