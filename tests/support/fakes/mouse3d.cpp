// mouse3d.cpp -- the fake of the 3D pointer: each function forwards to its member.
#include "support/fakes/mouse3d.h"

#include "core/above/mouse3d.h"
#include "support/fakes/fakes.h"

namespace {

FakeMouse3d gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeMouse3d{}; });

}  // namespace

FakeMouse3d& fakeMouse3d() {
  (void)kRegistered;
  return gFake;
}

void mouse3dFitRuler(void) { gFake.mouse3dFitRuler(); }
