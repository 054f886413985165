// anim.cpp -- the fake of the animation stamps: each function forwards to its member.
#include "support/fakes/anim.h"

#include "core/above/anim.h"
#include "render/animstamp.h"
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
int32_t animGetFrameStamp(GEN3D* shape) { return gFake.animGetFrameStamp(shape); }
void animPoseShapes(GEN3D** shapes, GEN3D* except, int32_t frame) {
  gFake.animPoseShapes(shapes, except, frame);
}
