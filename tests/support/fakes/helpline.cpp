// helpline.cpp -- the fake of the help line, the help window and the control bar: each function
// forwards to its member.
#include "support/fakes/helpline.h"

#include "core/above/helpline.h"
#include "support/fakes/fakes.h"

namespace {

// Keeps one record of callables behind the help functions, which a test reaches through
// fakeHelpline(). The free functions look up the member at the moment of the call, so an
// assignment takes effect at once. A reset assigns a default record over the old one, which drops
// whatever the previous test had installed.
FakeHelpline gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeHelpline{}; });

}  // namespace

FakeHelpline& fakeHelpline() {
  (void)kRegistered;
  return gFake;
}

void helpBeginItems(void) { gFake.helpBeginItems(); }
void helpEndItems(void) { gFake.helpEndItems(); }
bool helpHasItems(void) { return gFake.helpHasItems(); }
void helpFreeItems(void) { gFake.helpFreeItems(); }
void helpAddItem(int slot, int32_t message) { gFake.helpAddItem(slot, message); }
void helpForceRefresh(void) { gFake.helpForceRefresh(); }
const char* helpGetSlotLabel(int slot) { return gFake.helpGetSlotLabel(slot); }
void helpUpdateStatus(void) { gFake.helpUpdateStatus(); }
void helpRefreshWindow(void) { gFake.helpRefreshWindow(); }
bool helpWindowShown(void) { return gFake.helpWindowShown(); }
// The default reads evtNow during the call, not at the reset: with evtNow at 500 it answers 500.
int32_t helpLastRepaint(void) { return gFake.helpLastRepaint(); }
void helpOpenWindow(bool force) { gFake.helpOpenWindow(force); }
void helpCloseWindow(void) { gFake.helpCloseWindow(); }
void helpInitControlBar(void) { gFake.helpInitControlBar(); }
