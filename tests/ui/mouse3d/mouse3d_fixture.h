// mouse3d_fixture.h -- a document window on the raster test device with its
// axis shapes and the world unit as the length unit, in a view the test
// chooses, and a mouse the test moves, for the 3D pointer's tests.
//
// The default view is a parallel front view of 160 x 120 pixels at one
// world unit per pixel: the point (x, y, z) shows at (80 + x, 60 - y).
#ifndef TESTS_UI_MOUSE3D_MOUSE3D_FIXTURE_H
#define TESTS_UI_MOUSE3D_MOUSE3D_FIXTURE_H

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "core/eventmgr.h"
#include "core/prefs.h"
#include "core/windmgr.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_notify.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_units.h"
#include "geomkern/gk_view.h"
#include "support/drawview.h"
#include "support/fakeshell.h"
#include "ui/draw/dev.h"
#include "ui/mouse3d/mouse3d.h"

inline std::ostream& operator<<(std::ostream& o, const POINT3D& p) {
  return o << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

// The ruler of a window, to compare.
struct Ruler {
  float tickStep, unitStep;
  int32_t tickIndex, unitIndex;
  bool operator==(const Ruler& o) const {
    return std::fabs(tickStep - o.tickStep) <= 1e-6f * std::fabs(o.tickStep) &&
           std::fabs(unitStep - o.unitStep) <= 1e-6f * std::fabs(o.unitStep) && tickIndex == o.tickIndex &&
           unitIndex == o.unitIndex;
  }
};
inline std::ostream& operator<<(std::ostream& o, const Ruler& r) {
  return o << "{tick " << r.tickStep << " #" << r.tickIndex << ", unit " << r.unitStep << " #" << r.unitIndex
           << "}";
}

class PointerTest : public ::testing::Test {
 protected:
  static constexpr int kW = 160, kH = 120;

  void SetUp() override { open(kW, kH); }

  void TearDown() override {
    windFreeAxes();
    while (PULL_VIEW()) {
    }
    arrayFreeArray(w->shapeRecords);
    w->shapeRecords = nullptr;
    // The kernel forgets the window before it goes: a later test's commit
    // would walk its freed shape list.
    notifyExit();
    drawViewClose(screen);
    unitBindState(nullptr, nullptr, nullptr);
    unitChangeUnit(UNIT_CM, UNIT_WORLD);
    gPrefsPtr = savedPrefs;
    evtSetInputState(nullptr);
  }

  void open(int width, int height) {
    fakeShellInstall();
    savedPrefs = gPrefsPtr;
    gPrefsPtr = nullptr;
    unitChangeUnit(UNIT_WORLD, UNIT_WORLD);
    evtSetInputState(nullptr);
    screen = drawViewOpen(RasterCaps(), width, height);
    w = screen.rec;
    w->colorScales.scaleLength = 11;
    ASSERT_TRUE(PUSH_VIEW());
    New_view(width, height);
    look({0, 0, 400}, {0, 0, 0}, false, width / 400.0);
    windInitAxes();
  }

  // The view from eye at target; in a parallel view angle x distance world
  // units fill the view's width.
  static void look(POINT3D eye, POINT3D target, bool perspective, double angle) {
    view* v = GET_VIEW();
    v->eye = eye;
    v->target = target;
    v->perspective = perspective ? 1 : 0;
    v->angle = angle;
    Init_view();
  }

  // A parallel front view `units` world units wide.
  static void frontView(double units) { look({0, 0, 1}, {0, 0, 0}, false, units); }

  // The length unit of a preferences record of the test's own.
  void useUnit(int16_t code) {
    prefs.lengthUnit = code;
    gPrefsPtr = &prefs;
    unitBindState(&prefs.lengthUnit, &prefs.secondUnit, &prefs.angleUnit);
  }

  // The event source's pointer and the window's, as the context manager
  // keeps it while a pointer event is handled.
  void mouseAt(int x, int y, int32_t modifiers = 0) {
    EvtInputState s{};
    s.mouseX = x;
    s.mouseY = y;
    s.modifiers = modifiers;
    evtSetInputState(&s);
    w->mouseX = x;
    w->mouseY = y;
  }
  void mouseOn(POINT3D p, int32_t modifiers = 0) {
    PROJ3D q;
    Project_POINT3D(p, &q);
    mouseAt(q.x, q.y, modifiers);
  }

  Ruler ruler() const { return {w->tickStep, w->unitStep, w->tickIndex, w->unitIndex}; }
  void setRuler(const Ruler& r) {
    w->tickStep = r.tickStep, w->unitStep = r.unitStep;
    w->tickIndex = r.tickIndex, w->unitIndex = r.unitIndex;
  }

  static POINT3D track(int32_t mode, POINT3D reference) {
    POINT3D p;
    mouse3dTrackPoint(&p, mode, &reference);
    return p;
  }

  DrawView screen{};
  WindowRec* w = nullptr;
  PrefsRecord prefs{};
  PrefsRecord* savedPrefs = nullptr;
};

#endif
