// mouse3d.h -- the fake of the 3D pointer (core/above/mouse3d.h, and the
// refit of ui/mouse3d/mouse3d.h, so that none of the pointer's files that
// define them is linked beside the fake; its constraint line, clamping and
// cross are in files of their own, which may be).
#ifndef TESTS_SUPPORT_FAKES_MOUSE3D_H
#define TESTS_SUPPORT_FAKES_MOUSE3D_H

#include <cstdint>
#include <functional>

#include "geomkern/gk_types.h"

struct FakeMouse3d {
  std::function<void()> mouse3dFitRuler = []() {};
  std::function<void()> mouse3dRefitRuler = []() {};
  // As the pointer's stand-ins: the reference point is the answer.
  std::function<POINT3D(int32_t, const POINT3D*)> mouse3dGetPoint =
      [](int32_t, const POINT3D* r) { return r ? *r : POINT3D{0, 0, 0}; };
  std::function<POINT3D(int32_t, const POINT3D*)> mouse3dTrackPoint =
      [](int32_t, const POINT3D* r) { return r ? *r : POINT3D{0, 0, 0}; };
  std::function<int32_t(int32_t)> mouse3dNextConstraint = [](int32_t m) {
    return m == 0 ? 7 : m == 7 ? 8 : 0;
  };
  std::function<void(int32_t, const POINT3D*, const POINT3D*)> mouse3dDrawRubber =
      [](int32_t, const POINT3D*, const POINT3D*) {};
  std::function<void(int32_t, const POINT3D*)> mouse3dDrawAxisLines = [](int32_t, const POINT3D*) {};
  std::function<void(int32_t, const POINT3D*)> mouse3dDrawAxes = [](int32_t, const POINT3D*) {};
  std::function<void(int32_t, const POINT3D*)> mouse3dRulerFiner = [](int32_t, const POINT3D*) {};
  std::function<void(int32_t, const POINT3D*)> mouse3dRulerCoarser = [](int32_t, const POINT3D*) {};
};

// The record the fake's functions forward to.
FakeMouse3d& fakeMouse3d();

#endif
