// Snapping with three remembered points (27 guide lines, 351 crossings)
// over a scene of 200 facet spheres of 508 points each (101,600 points) in
// perspective in a 1024 x 768 view, Shift held: each iteration snaps at the
// next of a ring of pixels across the view, as every pointer move does. The
// aim is under 2 ms a call.
#include <benchmark/benchmark.h>

#include "core/above/picking.h"
#include "core/ctxtmgr.h"
#include "core/eventmgr.h"
#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "support/drawview.h"
#include "support/fakeshell.h"
#include "ui/pick/snap.h"
#include "ui/pick/snap_impl.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768, kShapes = 200;

class SnapScene {
 public:
  SnapScene() {
    fakeShellInstall();
    v_ = drawViewOpen(RasterCaps(), kWidth, kHeight);
    PUSH_VIEW();
    New_view(kWidth, kHeight);
    view* vw = GET_VIEW();
    vw->eye = {0, 300, 1500};
    vw->target = {0, 0, 0};
    vw->perspective = 1;
    Init_view();
    garbyEnterSafe();
    for (int i = 0; i < kShapes; i++) {
      GEN3D* s = Creer_sphere(20, 23, {float(-475 + 50 * (i % 20)), float(-225 + 50 * (i / 20)), 0}, 4);
      Project_GEN3D(s);
      points_ += s->rep.nPoints;
      v_.rec->shapes = arrayAddEntry(v_.rec->shapes, s);
    }
    garbyGoOutSafe();
    v_.rec->shapeCount = kShapes;
  }
  ~SnapScene() {
    at(0, 0, 0);
    pickClearSnap();
    for (int i = 0; i < kShapes; i++) Free_GEN3D(v_.rec->shapes[i]);
    arrayFreeArray(v_.rec->shapes);
    v_.rec->shapes = nullptr;
    v_.rec->shapeCount = 0;
    while (PULL_VIEW()) {
    }
    arrayFreeArray(v_.rec->shapeRecords);
    v_.rec->shapeRecords = nullptr;
    drawViewClose(v_);
    evtSetInputState(nullptr);
  }
  void at(int32_t x, int32_t y, int32_t modifiers) {
    EvtInputState s{};
    s.mouseX = x;
    s.mouseY = y;
    s.modifiers = modifiers;
    evtSetInputState(&s);
    v_.rec->mouseX = x;
    v_.rec->mouseY = y;
  }
  int points() const { return points_; }

 private:
  DrawView v_{};
  int points_ = 0;
};

// The ring of query pixels: 64 points across the middle of the view.
void pixelAt(int64_t k, int32_t* x, int32_t* y) {
  const int i = int(k % 64);
  *x = 100 + (i % 16) * 55;
  *y = 200 + (i / 16) * 100;
}

void BM_SnapAligned(benchmark::State& state) {
  SnapScene scene;
  // Three points remembered with Shift+Ctrl clicks.
  const int32_t clicks[3][2] = {{300, 250}, {600, 300}, {450, 500}};
  ctxtSnapClick = 1;
  for (const auto& c : clicks) {
    POINT3D p;
    scene.at(c[0], c[1], 3);
    pickSnapPoint(nullptr, &p);
  }
  ctxtSnapClick = 0;
  if (snapState().count != 3) state.SkipWithError("three points were not remembered");
  int64_t k = 0, snapped = 0;
  for (auto _ : state) {
    int32_t x, y;
    pixelAt(k++, &x, &y);
    scene.at(x, y, 1);
    POINT3D p;
    snapped += pickSnapPoint(nullptr, &p) ? 1 : 0;
    benchmark::DoNotOptimize(p);
    fakeShell().log.clear();
  }
  state.counters["points"] = scene.points();
  state.counters["snapped"] = double(snapped) / double(k);
}

BENCHMARK(BM_SnapAligned)->Unit(benchmark::kMicrosecond);

}  // namespace
