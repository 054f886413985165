// Converting NURBS records into shapes: what a NURBS sphere costs the sphere
// tool at each "plus", and what a long curve costs when a tool validates it
// or an undo step rebuilds it. Items per second are sampled points.
#include <benchmark/benchmark.h>

#include <vector>

#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_nurbs_shape.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_shape.h"
#include "support/testnurbs.h"

namespace {

// The sphere's record at 112 steps a span both ways: 448 x 224 = 100,352
// quads on 449 x 225 points.
void BM_PatchToShape_NurbsSphere_100kFacets(benchmark::State& state) {
  const int32_t steps = 112;
  GEN3D* model = Update_Sphere_To_NURBS({0, 100, 0}, 100, 1);
  int64_t points = 0, faces = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Patch_NURBS* patch = Affecter_Patch_NURBS(model->patch);
    state.ResumeTiming();
    GEN3D* s = PATCH_NURBS_to_REP3D_2(patch, steps, steps);
    benchmark::DoNotOptimize(s);
    state.PauseTiming();
    points = s->rep.nPoints;
    faces = s->rep.nFaces;
    Free_GEN3D(s);
    state.ResumeTiming();
  }
  state.counters["faces"] = double(faces);
  state.SetItemsProcessed(int64_t(state.iterations()) * points);
  Free_GEN3D(model);
}
BENCHMARK(BM_PatchToShape_NurbsSphere_100kFacets)->Unit(benchmark::kMillisecond);

// A rational degree-2 curve of 1,000 spans on a wave, at 20 steps a span:
// 20,001 points.
void BM_CurveToShape_1000Spans_20Steps(benchmark::State& state) {
  const int32_t n = 1002;
  std::vector<POINT3D> control;
  std::vector<double> weights;
  for (int32_t i = 0; i < n; i++) {
    control.push_back({float(i), float(i % 2 ? 1 : -1), float(i % 3)});
    weights.push_back(i % 2 ? 0.7 : 1.0);
  }
  NURBS* model = testCurve(2, control, weights, testClampedKnots(n, 2, 0, 1000));
  int64_t points = 0;
  for (auto _ : state) {
    state.PauseTiming();
    NURBS* curve = Affecter_NURBS(model);
    state.ResumeTiming();
    GEN3D* s = NURBS_to_REP3D_2(curve, 20);
    benchmark::DoNotOptimize(s);
    state.PauseTiming();
    points = s->rep.nPoints;
    Free_GEN3D(s);
    state.ResumeTiming();
  }
  state.counters["points"] = double(points);
  state.SetItemsProcessed(int64_t(state.iterations()) * points);
  Free_NURBS(model);
}
BENCHMARK(BM_CurveToShape_1000Spans_20Steps)->Unit(benchmark::kMillisecond);

}  // namespace
