// drawmarks.h -- the fake of the marks drawn on shapes (ui/draw/drawmarks.h).
#ifndef TESTS_SUPPORT_FAKES_DRAWMARKS_H
#define TESTS_SUPPORT_FAKES_DRAWMARKS_H

#include <cstdint>
#include <functional>

#include "geomkern/gk_types.h"

// Declares the replaceable members behind the shape mark functions, with defaults that draw
// nothing. Shapes are handled only by pointer, so this forward declaration is enough, while points
// passed by value need the full type from the included header. A test assigns a member to capture
// the call.
struct GEN3D;

struct FakeDrawMarks {
  std::function<void(GEN3D*, uint32_t, int32_t)> drawShapeFlaggedPoints = [](GEN3D*, uint32_t, int32_t) {};
  std::function<void(GEN3D*, int32_t)> drawShapeSelection = [](GEN3D*, int32_t) {};
  std::function<void(const int32_t*, GEN3D*)> drawFaceOutline = [](const int32_t*, GEN3D*) {};
  std::function<void(GEN3D*)> drawShapeFaceOutlines = [](GEN3D*) {};
  std::function<void(GEN3D*, const int32_t*, int)> drawFaceHighlight = [](GEN3D*, const int32_t*, int) {};
  // The only member here with a result. The default answers false for every facet, so a caller
  // that acts on true needs a replacement.
  std::function<bool(GEN3D*, const int32_t*, bool)> drawFacetNormal = [](GEN3D*, const int32_t*, bool) {
    return false;
  };
  std::function<void(const POINT3D*, int32_t, int32_t)> drawPolyline3D = [](const POINT3D*, int32_t, int32_t) {};
  std::function<void(const POINT3D*, int32_t, int32_t, int)> drawPolylineWithPoints =
      [](const POINT3D*, int32_t, int32_t, int) {};
  std::function<void(int, int)> drawPointMarkerAt = [](int, int) {};
  std::function<void(POINT3D)> drawPointMarker = [](POINT3D) {};
  std::function<void(int, int)> drawDotMarker = [](int, int) {};
};

// The record the fake's functions forward to.
FakeDrawMarks& fakeDrawMarks();

#endif
