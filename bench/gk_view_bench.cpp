// Projection of many points into the current view, as a redraw does: one
// million world points through Project_POINT3D, in a perspective and in a
// parallel view, and the same points as one shape through Project_GEN3D.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "geomkern/gk_globals.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"

namespace {

constexpr int32_t kPoints = 1000000;

std::vector<POINT3D> cloud() {
  std::vector<POINT3D> pts(kPoints);
  uint32_t s = 12345;
  auto next = [&s] {
    s = s * 1664525u + 1013904223u;
    return float(s >> 8) / float(1 << 24) * 2000.0f - 1000.0f;
  };
  for (POINT3D& p : pts) p = {next(), next(), next()};
  return pts;
}

void setView(bool perspective) {
  view* v = GET_VIEW();
  v->eye = {600, 400, 2500};
  v->target = {0, 0, 0};
  v->perspective = perspective ? 1 : 0;
  New_view(1024, 768);
}

void BM_ProjectPOINT3D(benchmark::State& state) {
  setView(state.range(0) != 0);
  std::vector<POINT3D> pts = cloud();
  std::vector<PROJ3D> out(pts.size());
  for (auto _ : state) {
    for (size_t i = 0; i < pts.size(); i++) Project_POINT3D(pts[i], &out[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_ProjectPOINT3D)->Arg(1)->Arg(0)->ArgNames({"perspective"})->Unit(benchmark::kMillisecond);

void BM_ProjectGEN3D(benchmark::State& state) {
  setView(true);
  std::vector<POINT3D> pts = cloud();
  GEN3D* shape = Init_GEN3D(GK_KIND_CURVE, nullptr);
  shape->rep.points = pts.data();
  shape->rep.nPoints = kPoints;
  for (auto _ : state) {
    Project_GEN3D(shape);
    benchmark::DoNotOptimize(shape->rep.proj);
  }
  shape->rep.points = nullptr;
  shape->rep.nPoints = 0;
  Free_GEN3D(shape);
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_ProjectGEN3D)->Unit(benchmark::kMillisecond);

}  // namespace
