// pick.h -- the fake of picking at a view pixel (ui/pick/pick.h).
#ifndef TESTS_SUPPORT_FAKES_PICK_H
#define TESTS_SUPPORT_FAKES_PICK_H

#include <cstdint>
#include <functional>

#include "geomkern/gk_types.h"

struct GEN3D;

struct FakePick {
  std::function<bool(int32_t, int32_t, int, POINT3D*)> pickPoint =
      [](int32_t, int32_t, int, POINT3D*) { return false; };
  std::function<GEN3D*(int)> pickShape = [](int) -> GEN3D* { return nullptr; };
  std::function<const int32_t*(GEN3D*, int32_t, int32_t)> pickShapeEdge =
      [](GEN3D*, int32_t, int32_t) -> const int32_t* { return nullptr; };
  std::function<GEN3D*()> pickGetShape = []() -> GEN3D* { return nullptr; };
  std::function<POINT3D*(GEN3D*, int32_t, int32_t)> pickShapePoint =
      [](GEN3D*, int32_t, int32_t) -> POINT3D* { return nullptr; };

  // Snapping's picks (the real snapping runs over this fake where the script
  // layer's tests link it).
  std::function<const int32_t*(int32_t, int32_t, GEN3D**)> pickEdge =
      [](int32_t, int32_t, GEN3D**) -> const int32_t* { return nullptr; };
  std::function<POINT3D*(GEN3D*, int32_t, int32_t)> pickBoxCorner =
      [](GEN3D*, int32_t, int32_t) -> POINT3D* { return nullptr; };
};

// The record the fake's functions forward to.
FakePick& fakePick();

#endif
