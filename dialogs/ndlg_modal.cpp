// ndlg_modal.cpp -- modal and shared dialogs.
//
// Every dialog window is modeless. A dialog becomes modal or shared through
// a feedback item 'DLOG' on the top context, whose filter sees each event
// before the tool does (message 2 of the overlay protocol): modal swallows
// what the tool must not see while the user types, shared lets everything
// through. Each dialog closes only its own item, so one dialog's end never
// takes another's state away.
#include "core/eventmgr.h"
#include "core/evtmessages.h"
#include "core/feedback.h"
#include "dialogs/ndlg.h"
#include "dialogs/ndlg_backend.h"
#include "dialogs/ndlg_priv.h"

namespace {

// The codes of the overlays a modal dialog leaves running: its own.
const FourCC kKeptWhileModal[] = {FEED_DIALOG, 0};

// 1 takes the event from the tool.
int modalFilter(FourCC message, FourCC event, void* data, intptr_t) {
  if (message != FEED_MSG_ERASE) return 0;
  const bool modal = static_cast<const NdlgDialog*>(data)->mode == NDLG_MODE_MODAL;
  // Pushing the pointer against an edge of the view dismisses a modal
  // dialog as Escape would.
  if (event == EVT_MSHI && modal) {
    evtPost(EVT_SYST, EVM_MDLG, 0, NDLG_HIT_CANCEL);
    return 1;
  }
  if (event == EVM_MDLG) return 0;
  return modal ? 1 : 0;
}

// The dialog's own 'DLOG' item, made afresh; null without a top context.
FeedbackItem* openFilter(NdlgDialog* dialog) {
  ndlgDropModalState(dialog);
  return feedNew(FEED_DIALOG, dialog, modalFilter);
}

}  // namespace

void ndlgDropModalState(NdlgDialog* dialog) {
  if (!dialog || dialog->mode == NDLG_MODE_PASSIVE) return;
  if (feedCloseData(FEED_DIALOG, dialog)) feedResumeAll();
  dialog->mode = NDLG_MODE_PASSIVE;
}

void ndlgModalDialog(NdlgDialog* dialog) {
  FeedbackItem* own = dialog ? openFilter(dialog) : nullptr;
  if (!own) return;
  feedSuspendAllBut(kKeptWhileModal);
  dialog->mode = NDLG_MODE_MODAL;
  // Its own item is marked: feedSetModal would mark the first 'DLOG' item,
  // which is another dialog's while one is shared, and that mark would
  // outlive this dialog's modal state.
  own->flags |= FEED_MODAL;
  if (dialog->hwnd) ndlgBackend()->setFocus(dialog->hwnd);
}

void ndlgShowSharedDialog(NdlgDialog* dialog) {
  if (!dialog || !openFilter(dialog)) return;
  dialog->mode = NDLG_MODE_SHARED;
}

void ndlgEndModalDialog(NdlgDialog* dialog, int32_t code) {
  if (!dialog) return;
  feedCloseData(FEED_DIALOG, dialog);
  evtPost(EVT_SYST, dialog->mode == NDLG_MODE_MODAL ? EVM_EDLG : EVM_ESHR, 0, code);
  feedResumeAll();
  dialog->mode = NDLG_MODE_PASSIVE;
  ndlgFocusView();
}
