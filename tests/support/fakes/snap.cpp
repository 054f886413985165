// snap.cpp -- the fake of snapping: each function forwards to its member.
#include "support/fakes/snap.h"

#include "support/fakes/fakes.h"
#include "ui/pick/snap.h"

namespace {

FakeSnap gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeSnap{}; });

}  // namespace

FakeSnap& fakeSnap() {
  (void)kRegistered;
  return gFake;
}

bool pickSnapPoint(const POINT3D* reference, POINT3D* out) { return gFake.pickSnapPoint(reference, out); }
