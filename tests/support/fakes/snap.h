// snap.h -- the fake of snapping (ui/pick/snap.h): the snapped point is its
// member's answer.
#ifndef TESTS_SUPPORT_FAKES_SNAP_H
#define TESTS_SUPPORT_FAKES_SNAP_H

#include <functional>

#include "geomkern/gk_types.h"

struct FakeSnap {
  std::function<bool(const POINT3D*, POINT3D*)> pickSnapPoint = [](const POINT3D*, POINT3D*) { return false; };
};

// The record the fake's functions forward to.
FakeSnap& fakeSnap();

#endif
