// picking.cpp -- the fake of picking, snapping and the selection marks: each function forwards to
// its member.
#include "support/fakes/picking.h"

#include "core/above/picking.h"
#include "ui/color/colorscales.h"
#include "support/fakes/fakes.h"

namespace {

FakePicking gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakePicking{}; });

}  // namespace

FakePicking& fakePicking() {
  (void)kRegistered;
  return gFake;
}

void pickSetCurrent(GEN3D* shape) { gFake.pickSetCurrent(shape); }
void pickClearSelection(ToolContext* context) { gFake.pickClearSelection(context); }
void pickClearSnap(void) { gFake.pickClearSnap(); }
void pickClickShape(void) { gFake.pickClickShape(); }
