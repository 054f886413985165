// picking.h -- the fake of picking, snapping and the selection marks (core/above/picking.h).
#ifndef TESTS_SUPPORT_FAKES_PICKING_H
#define TESTS_SUPPORT_FAKES_PICKING_H

#include <functional>

#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"

struct GEN3D;
struct ToolContext;

struct FakePicking {
  std::function<void(GEN3D*)> pickSetCurrent = [](GEN3D* shape) {
    if (gWindow) gWindow->currentShape = shape;
  };
  std::function<void(ToolContext*)> pickClearSelection = [](ToolContext*) {};
  std::function<void()> pickClearSnap = []() {};
  // A click on the shape under the pointer (ui/color/colorscales.h, which
  // the root tool calls).
  std::function<void()> pickClickShape = []() {};
};

// The record the fake's functions forward to.
FakePicking& fakePicking();

#endif
