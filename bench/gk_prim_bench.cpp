// Building a dense facet sphere, and moving and turning a large shape in
// place: what the sphere tool pays at each "plus", and what the move and
// rotate tools pay per step on a 100,000-point mesh.
#include <benchmark/benchmark.h>

#include <cmath>

#include "geomkern/gk_prim.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_xform.h"

namespace {

void BM_CreerSphere_100kFacets(benchmark::State& state) {
  int32_t faces = 0;
  for (auto _ : state) {
    GEN3D* s = Creer_sphere(100, 317, {0, 100, 0}, 4);  // 317 x 317 = 100,489 faces
    benchmark::DoNotOptimize(s);
    state.PauseTiming();
    faces = s->rep.nFaces;
    Free_GEN3D(s);
    state.ResumeTiming();
  }
  state.counters["faces"] = double(faces);
}
BENCHMARK(BM_CreerSphere_100kFacets)->Unit(benchmark::kMillisecond);

// A flat grid of 317 x 317 = 100,489 points.
GEN3D* bigGrid() { return Creer_grille({0, 0, 0}, 1, 1, 316, 316, 5, 1); }

void BM_MoveGEN3D_100kPoints(benchmark::State& state) {
  GEN3D* s = bigGrid();
  for (auto _ : state) Move_GEN3D(s, {0.5f, 0, -0.5f});
  state.counters["points"] = double(s->rep.nPoints);
  Free_GEN3D(s);
}
BENCHMARK(BM_MoveGEN3D_100kPoints)->Unit(benchmark::kMillisecond);

void BM_RotateGEN3D_100kPoints(benchmark::State& state) {
  GEN3D* s = bigGrid();
  const double a = 0.3927;  // one graduation of 16
  for (auto _ : state) Rotate_GEN3D(s, {158, 0, 158}, std::sin(a), std::cos(a), 2);
  state.counters["points"] = double(s->rep.nPoints);
  Free_GEN3D(s);
}
BENCHMARK(BM_RotateGEN3D_100kPoints)->Unit(benchmark::kMillisecond);

}  // namespace
