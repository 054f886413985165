// kernel.cpp -- the fake of the kernel's facet clean-up and smoothing: each
// function forwards to its member.
#include "support/fakes/kernel.h"

#include "geomkern/gk_facet.h"
#include "geomkern/gk_smooth.h"
#include "support/fakes/fakes.h"

namespace {

FakeKernel gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeKernel{}; });

}  // namespace

FakeKernel& fakeKernel() {
  (void)kRegistered;
  return gFake;
}

void KillCoplanarEdges(GEN3D* shape) { gFake.KillCoplanarEdges(shape); }
void KillColinearEdges(GEN3D* shape) { gFake.KillColinearEdges(shape); }
void Smooth_angle(GEN3D* member, float angle) { gFake.Smooth_angle(member, angle); }
