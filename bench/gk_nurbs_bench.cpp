// Evaluating NURBS points: what drawing pays per sample of a curve span or
// a patch iso line. Each iteration evaluates a fixed batch of parameters
// spread over every span, so items per second is points per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "geomkern/gk_nurbs.h"
#include "support/testnurbs.h"

namespace {

constexpr int kBatch = 1000;

// A curve of 100 spans on knots 0 .. 100, its control points on a wave,
// rational (weights alternate) or not.
NURBS* hundredSpans(int32_t degree, bool rational) {
  const int32_t n = 100 + degree;
  std::vector<POINT3D> control;
  std::vector<double> weights;
  for (int32_t i = 0; i < n; i++) {
    control.push_back({float(i), float(i % 2 ? 1 : -1), float(i % 3)});
    weights.push_back(rational && i % 2 ? 0.7 : 1.0);
  }
  return testCurve(degree, control, weights, testClampedKnots(n, degree, 0, 100));
}

void curvePoints(benchmark::State& state, int32_t degree, bool rational) {
  NURBS* c = hundredSpans(degree, rational);
  std::vector<int32_t> spans;
  std::vector<double> ts;
  for (int i = 0; i < kBatch; i++) {
    double t = 100.0 * (i + 0.5) / kBatch;
    ts.push_back(t);
    spans.push_back(Indice_Segment(c->knots, c->nKnots, degree, t));
  }
  for (auto _ : state) {
    for (int i = 0; i < kBatch; i++) {
      POINT3D p = Calcul_Point_Segment_NURBS(c, spans[size_t(i)], ts[size_t(i)]);
      benchmark::DoNotOptimize(p);
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kBatch);
  Free_NURBS(c);
}

void BM_CurvePoint_Rational2_100Spans(benchmark::State& state) { curvePoints(state, 2, true); }
BENCHMARK(BM_CurvePoint_Rational2_100Spans);

void BM_CurvePoint_Degree3_100Spans(benchmark::State& state) { curvePoints(state, 3, false); }
BENCHMARK(BM_CurvePoint_Degree3_100Spans);

// A rational (2, 2) patch of 10 x 10 spans, sampled on a 40 x 25 grid.
void BM_PatchPoint_Degree22_100Spans(benchmark::State& state) {
  const int32_t side = 12;
  std::vector<POINT3D> control;
  std::vector<double> weights;
  for (int32_t i = 0; i < side; i++) {
    for (int32_t j = 0; j < side; j++) {
      control.push_back({float(i), float(j), float((i * j) % 5)});
      weights.push_back((i + j) % 2 ? 0.7 : 1.0);
    }
  }
  const std::vector<double> knots = testClampedKnots(side, 2, 0, 10);
  Patch_NURBS* p = testPatch(2, 2, side, side, control, weights, knots, knots);
  struct Sample {
    int32_t us, vs;
    double u, v;
  };
  std::vector<Sample> samples;
  for (int a = 0; a < 40; a++) {
    for (int b = 0; b < kBatch / 40; b++) {
      double u = 10.0 * (a + 0.5) / 40, v = 10.0 * (b + 0.5) / (kBatch / 40);
      samples.push_back({Indice_Segment(p->knotsU, p->nKnotsU, 2, u), Indice_Segment(p->knotsV, p->nKnotsV, 2, v), u, v});
    }
  }
  for (auto _ : state) {
    for (const Sample& s : samples) {
      POINT3D q = Calcul_Point_Patch_NURBS(p, s.us, s.vs, s.u, s.v);
      benchmark::DoNotOptimize(q);
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(samples.size()));
  Free_Patch_NURBS(p);
}
BENCHMARK(BM_PatchPoint_Degree22_100Spans);

}  // namespace
