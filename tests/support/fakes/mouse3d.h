// mouse3d.h -- the fake of the 3D pointer (core/above/mouse3d.h).
#ifndef TESTS_SUPPORT_FAKES_MOUSE3D_H
#define TESTS_SUPPORT_FAKES_MOUSE3D_H

#include <functional>

struct FakeMouse3d {
  std::function<void()> mouse3dFitRuler = []() {};
};

// The record the fake's functions forward to.
FakeMouse3d& fakeMouse3d();

#endif
