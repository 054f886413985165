// dragfilter.cpp -- the fake of the widgets' questions to the drag under
// way: each function forwards to its member.
#include "support/fakes/dragfilter.h"

#include "io/drag/dragfilter.h"
#include "support/fakes/fakes.h"

namespace {

FakeDragfilter gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeDragfilter{}; });

}  // namespace

FakeDragfilter& fakeDragfilter() {
  (void)kRegistered;
  return gFake;
}

bool dragFilterTarget(Widget* widget) { return gFake.dragFilterTarget(widget); }
bool dragMatch(int kind, const char* name, void* out) { return gFake.dragMatch(kind, name, out); }
