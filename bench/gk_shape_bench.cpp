// Copying a large facet shape: what an edit pays when it takes an editable
// copy of a 100,000-face mesh (the copy is freed outside the timing).
#include <benchmark/benchmark.h>

#include "geomkern/gk_facet.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_stamp.h"

namespace {

// A grid of side x side quads with its edges, projected points, marks and a
// material stamp: the arrays a checked-in mesh carries.
GEN3D* makeGrid(int side) {
  GEN3D* s = Init_GEN3D(GK_KIND_FACETS | GK_ST_SHOWN, nullptr);
  const int n = side + 1;
  for (int j = 0; j < n; j++) {
    for (int i = 0; i < n; i++) Cree_point_forme(s, {float(i), 0, float(j)});
  }
  REP3D& r = s->rep;
  r.nFaces = side * side;
  r.faceWords = 5 * r.nFaces;
  r.faces = static_cast<int32_t*>(Alloc(size_t(r.faceWords), sizeof(int32_t)));
  int32_t* w = r.faces;
  for (int j = 0; j < side; j++) {
    for (int i = 0; i < side; i++) {
      int32_t a = j * n + i;
      *w++ = 4, *w++ = a, *w++ = a + 1, *w++ = a + n + 1, *w++ = a + n;
    }
  }
  Cree_aretes_forme(s);
  r.proj = static_cast<PROJ3D*>(Alloc(size_t(r.nPoints), sizeof(PROJ3D)));
  r.marks = static_cast<uint8_t*>(Alloc(size_t(r.nPoints), 1));
  stampInsert(s, gkFourCC("rnd "), gkFourCC("shad"), "steel", 6);
  Update_Box_GEN3D(s);
  return s;
}

void BM_CopyGEN3D_100kFacets(benchmark::State& state) {
  GEN3D* grid = makeGrid(317);  // 100,489 faces
  for (auto _ : state) {
    GEN3D* copy = Copy_GEN3D(grid);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    Free_GEN3D(copy);
    state.ResumeTiming();
  }
  state.counters["faces"] = double(grid->rep.nFaces);
  Free_GEN3D(grid);
}
BENCHMARK(BM_CopyGEN3D_100kFacets)->Unit(benchmark::kMillisecond);

void BM_CreeAretesForme_100kFacets(benchmark::State& state) {
  GEN3D* grid = makeGrid(317);
  for (auto _ : state) Cree_aretes_forme(grid);
  state.counters["edges"] = double(grid->rep.nEdges);
  Free_GEN3D(grid);
}
BENCHMARK(BM_CreeAretesForme_100kFacets)->Unit(benchmark::kMillisecond);

}  // namespace
