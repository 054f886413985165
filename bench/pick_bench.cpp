// The point and edge picks over a scene of 200 facet spheres of 508 points
// each (a grid of 20 x 10) in perspective in a 1024 x 768 view, as snapping
// runs them on every pointer move: each iteration picks at the next of a
// ring of pixels across the view. The aim is under a millisecond a pick.
#include <benchmark/benchmark.h>

#include <vector>

#include "spherefield.h"
#include "ui/pick/pick.h"

namespace {

using PickScene = SphereField;

void BM_PickPoint(benchmark::State& state) {
  PickScene scene;
  int64_t k = 0, found = 0;
  for (auto _ : state) {
    int32_t x, y;
    sphereFieldPixel(k++, &x, &y);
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
    sphereFieldPixel(k++, &x, &y);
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
