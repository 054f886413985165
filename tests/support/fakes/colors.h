// colors.h -- the fake of the colour ramps and shade scales (core/above/colors.h).
#ifndef TESTS_SUPPORT_FAKES_COLORS_H
#define TESTS_SUPPORT_FAKES_COLORS_H

#include <cstdint>
#include <functional>

struct GEN3D;

struct FakeColors {
  std::function<int32_t()> devLoadColorScales = []() { return 0; };
  std::function<void()> devFreeColorScales = []() {};
  std::function<void(GEN3D*)> devAssignShapeColor = [](GEN3D*) {};
  std::function<void(GEN3D*)> devReleaseShapeColor = [](GEN3D*) {};
  std::function<void()> devResetShapeColors = []() {};
  // ui/color/colorscales.h: the colour chooser recolours with it.
  std::function<void(GEN3D*, const uint8_t*)> devSetGroupColor = [](GEN3D*, const uint8_t*) {};
};

// The record the fake's functions forward to.
FakeColors& fakeColors();

#endif
