// anim.h -- the fake of the animation stamps (core/above/anim.h).
#ifndef TESTS_SUPPORT_FAKES_ANIM_H
#define TESTS_SUPPORT_FAKES_ANIM_H

#include <cstdint>
#include <functional>

struct GEN3D;

struct FakeAnim {
  std::function<void(GEN3D*)> AnimDeleteAllAnimStamp = [](GEN3D*) {};
  // And of render/animstamp.h, which the root tool's name box calls.
  std::function<int32_t(GEN3D*)> animGetFrameStamp = [](GEN3D*) { return -1; };
  std::function<void(GEN3D**, GEN3D*, int32_t)> animPoseShapes = [](GEN3D**, GEN3D*, int32_t) {};
};

// The record the fake's functions forward to.
FakeAnim& fakeAnim();

#endif
