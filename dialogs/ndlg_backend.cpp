// ndlg_backend.cpp -- the installed dialog backend.
#include "dialogs/ndlg_backend.h"

#include "dialogs/ndlg_priv.h"

namespace {
// Held by value, so ndlgBackend() gives a valid pointer even before an install; the members are
// then null and must not be called.
NdlgBackend sBackend = {};
// Set by 'IDLG' for the backend installed then.
bool sManagerOpen = false;
}  // namespace

void ndlgSetBackend(const NdlgBackend* backend) {
  // The assignment copies the whole table, so the caller's may go away afterwards; null puts the
  // empty table back.
  sBackend = backend ? *backend : NdlgBackend{};
  // The mark belongs to the table it was set for, so a newly installed one has to be opened again.
  sManagerOpen = false;
}

void ndlgMarkManagerOpen(void) { sManagerOpen = true; }
bool ndlgManagerMarked(void) { return sManagerOpen; }

const NdlgBackend* ndlgBackend(void) { return &sBackend; }

// Tests the members in the order listed and returns the spelling of the first null one. A member
// added to NdlgBackend must be added here too, or its absence goes unreported.
const char* ndlgBackendMissing(const NdlgBackend* b) {
  if (!b) return "the table";
#define NDLG_MEMBER(name) \
  if (!b->name) return #name;
  NDLG_MEMBER(createDialogIndirect)
  NDLG_MEMBER(adjustWindowRectEx)
  NDLG_MEMBER(getDialogBaseUnits)
  NDLG_MEMBER(destroyWindow)
  NDLG_MEMBER(setDialogUserData)
  NDLG_MEMBER(setItemUserData)
  NDLG_MEMBER(registerUserItemClass)
  NDLG_MEMBER(getDlgItem)
  NDLG_MEMBER(setDialogFont)
  NDLG_MEMBER(subclassWindows)
  NDLG_MEMBER(showWindow)
  NDLG_MEMBER(isWindowShown)
  NDLG_MEMBER(moveWindow)
  NDLG_MEMBER(getClientRect)
  NDLG_MEMBER(getWindowRect)
  NDLG_MEMBER(clientToScreen)
  NDLG_MEMBER(screenToClient)
  NDLG_MEMBER(invalidateRect)
  NDLG_MEMBER(repaintStrip)
  NDLG_MEMBER(setActiveWindow)
  NDLG_MEMBER(setFocus)
  NDLG_MEMBER(getCursorPos)
  NDLG_MEMBER(setWindowText)
  NDLG_MEMBER(getWindowText)
  NDLG_MEMBER(enableWindow)
  NDLG_MEMBER(isButtonChecked)
  NDLG_MEMBER(checkButton)
  NDLG_MEMBER(setDefaultButton)
  NDLG_MEMBER(popupReset)
  NDLG_MEMBER(popupAdd)
  NDLG_MEMBER(popupItemHeight)
  NDLG_MEMBER(popupGetChoice)
  NDLG_MEMBER(popupSetChoice)
  NDLG_MEMBER(setScrollInfo)
  NDLG_MEMBER(getScrollPos)
  NDLG_MEMBER(trackPopupList)
#undef NDLG_MEMBER
  return nullptr;
}
