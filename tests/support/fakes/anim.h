// anim.h -- the fake of the animation stamps (core/above/anim.h).
#ifndef TESTS_SUPPORT_FAKES_ANIM_H
#define TESTS_SUPPORT_FAKES_ANIM_H

#include <functional>

struct GEN3D;

struct FakeAnim {
  std::function<void(GEN3D*)> AnimDeleteAllAnimStamp = [](GEN3D*) {};
};

// The record the fake's functions forward to.
FakeAnim& fakeAnim();

#endif
