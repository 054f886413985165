// The point and edge picks over a scene of 200 facet spheres of 508 points
// each (a grid of 20 x 10) in perspective in a 1024 x 768 view, as snapping
// runs them on every pointer move: each iteration picks at the next of a
// ring of pixels across the view. The aim is under a millisecond a pick.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "support/drawview.h"
#include "support/fakeshell.h"
#include "ui/pick/pick.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

class PickScene {
 public:
  PickScene() {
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
    for (int i = 0; i < 200; i++) {
      GEN3D* s = Creer_sphere(20, 23, {float(-475 + 50 * (i % 20)), float(-225 + 50 * (i / 20)), 0}, 4);
      Project_GEN3D(s);
      points_ += s->rep.nPoints;
      v_.rec->shapes = arrayAddEntry(v_.rec->shapes, s);
    }
    garbyGoOutSafe();
    v_.rec->shapeCount = 200;
  }
  ~PickScene() {
    for (int i = 0; i < 200; i++) Free_GEN3D(v_.rec->shapes[i]);
    arrayFreeArray(v_.rec->shapes);
    v_.rec->shapes = nullptr;
    v_.rec->shapeCount = 0;
    while (PULL_VIEW()) {
    }
    arrayFreeArray(v_.rec->shapeRecords);
    v_.rec->shapeRecords = nullptr;
    drawViewClose(v_);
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

void BM_PickPoint(benchmark::State& state) {
  PickScene scene;
  int64_t k = 0, found = 0;
  for (auto _ : state) {
    int32_t x, y;
    pixelAt(k++, &x, &y);
    POINT3D p;
    found += pickPoint(x, y, 1, &p) ? 1 : 0;
    benchmark::DoNotOptimize(p);
  }
  state.counters["points"] = scene.points();
  state.counters["found"] = double(found) / double(k);
}

void BM_PickEdge(benchmark::State& state) {
  PickScene scene;
  int64_t k = 0, found = 0;
  for (auto _ : state) {
    int32_t x, y;
    pixelAt(k++, &x, &y);
    GEN3D* shape = nullptr;
    found += pickEdge(x, y, &shape) ? 1 : 0;
    benchmark::DoNotOptimize(shape);
  }
  state.counters["points"] = scene.points();
  state.counters["found"] = double(found) / double(k);
}

BENCHMARK(BM_PickPoint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickEdge)->Unit(benchmark::kMicrosecond);

}  // namespace
