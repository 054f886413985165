// ndlg.cpp -- the fake of the dialog manager's own operations: the manager
// is open as the record says; texts and modal states do nothing (no dialog
// is ever made through the fake of core/above/dialogs.h).
#include "support/fakes/ndlg.h"

#include "dialogs/ndlg.h"
#include "support/fakes/fakes.h"

namespace {

FakeNdlg gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeNdlg{}; });

}  // namespace

FakeNdlg& fakeNdlg() {
  (void)kRegistered;
  return gFake;
}

bool ndlgManagerIsOpen(void) { return gFake.ndlgManagerIsOpen(); }
const char* ndlgGetTextItem(NdlgDialog* dialog, int32_t) { return dialog ? "" : nullptr; }
void ndlgSetTextItem(NdlgDialog*, int32_t, const char*) {}
void ndlgSetTextInteger(NdlgDialog*, int32_t, int32_t) {}
void ndlgSetTextFloat(NdlgDialog*, int32_t, double) {}
void ndlgSetTextWorld(NdlgDialog*, int32_t, double) {}
void ndlgSetTextAngle(NdlgDialog*, int32_t, double) {}
void ndlgMakeEditTextEdited(NdlgDialog*, int32_t) {}
void ndlgModalDialog(NdlgDialog*) {}
void ndlgEndModalDialog(NdlgDialog*, int32_t) {}
