// anim.cpp -- the fake of the animation stamps: each function forwards to its member.
#include "support/fakes/anim.h"

#include "core/above/anim.h"
#include "support/fakes/fakes.h"

namespace {

FakeAnim gFake;
const bool kRegistered = fakesRegisterReset([] { gFake = FakeAnim{}; });

}  // namespace

FakeAnim& fakeAnim() {
  (void)kRegistered;
  return gFake;
}

void AnimDeleteAllAnimStamp(GEN3D* shape) { gFake.AnimDeleteAllAnimStamp(shape); }
