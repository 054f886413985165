// ndlg_backend.cpp -- the installed dialog backend.
#include "dialogs/ndlg_backend.h"

namespace {
NdlgBackend sBackend = {};
}  // namespace

void ndlgSetBackend(const NdlgBackend* backend) { sBackend = backend ? *backend : NdlgBackend{}; }

const NdlgBackend* ndlgBackend(void) { return &sBackend; }

const char* ndlgBackendMissing(const NdlgBackend* b) {
  if (!b) return "the table";
  if (!b->createDialogIndirect) return "createDialogIndirect";
  if (!b->adjustWindowRectEx) return "adjustWindowRectEx";
  if (!b->getDialogBaseUnits) return "getDialogBaseUnits";
  if (!b->destroyWindow) return "destroyWindow";
  if (!b->setDialogUserData) return "setDialogUserData";
  if (!b->registerUserItemClass) return "registerUserItemClass";
  return nullptr;
}
