// The scene redraw on the raster test device: a scene of 100,000 facets (ten
// facet spheres of 10,000 each, about 200,000 edges) in perspective in a
// 1024 x 768 view, projected and drawn in mode 1, each sphere in its own
// colour, the view cleared first, as the window's redraw does it.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "support/drawview.h"
#include "support/fakeshell.h"
#include "support/testscene.h"
#include "ui/draw/dev.h"
#include "ui/draw/drawshape.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

void BM_SceneRedraw(benchmark::State& state) {
  fakeShellInstall();
  DrawView v = drawViewOpen(RasterCaps(), kWidth, kHeight);
  rasterSetLogging(false);
  v.rec->colorScales.scaleLength = 11;
  PUSH_VIEW();
  New_view(kWidth, kHeight);
  view* vw = GET_VIEW();
  vw->eye = {0, 300, 1500};
  vw->target = {0, 0, 0};
  vw->perspective = 1;
  Init_view();
  std::vector<GEN3D*> spheres;
  int64_t facets = 0, edges = 0;
  for (int i = 0; i < 10; i++) {
    GEN3D* s = Creer_sphere(100, 100, {float(-400 + 200 * (i % 5)), float(i < 5 ? -120 : 120), 0}, 4);
    s->ownColour = 1, s->red = uint8_t(60 + 19 * i), s->green = uint8_t(200 - 13 * i), s->blue = 90;
    facets += s->rep.nFaces;
    edges += s->rep.nEdges;
    spheres.push_back(s);
  }
  testSetScene(v.rec, {spheres[0], spheres[1], spheres[2], spheres[3], spheres[4], spheres[5], spheres[6],
                       spheres[7], spheres[8], spheres[9]});
  for (auto _ : state) {
    devClearView(0);
    drawSceneShapes();
    benchmark::ClobberMemory();
  }
  state.counters["facets"] = double(facets);
  state.counters["edges"] = double(edges);
  // The pixels the scene lit: all ten spheres are in the view.
  state.counters["lit"] = double(rasterCountOther(v.dc, rasterGetPixel(v.dc, 0, 0)));
  arrayFreeArray(v.rec->shapes);
  v.rec->shapes = nullptr;
  v.rec->shapeCount = 0;
  for (GEN3D* s : spheres) Free_GEN3D(s);
  while (PULL_VIEW()) {
  }
  arrayFreeArray(v.rec->shapeRecords);
  v.rec->shapeRecords = nullptr;
  drawViewClose(v);
}

BENCHMARK(BM_SceneRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
