// The iso lines of a bicubic patch of 10 x 10 spans at 8 steps each way,
// drawn and collected on the raster test device in a 1024 x 768 view, as a
// tool's feedback draws them at every move of the mouse (aim: under 5 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/windmgr.h"
#include "geomkern/gk_array.h"
#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_tab.h"
#include "geomkern/gk_view.h"
#include "support/drawview.h"
#include "support/fakeshell.h"
#include "support/testnurbs.h"
#include "ui/draw/dev.h"
#include "ui/draw/nurbsdraw.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

void BM_PatchIso(benchmark::State& state) {
  fakeShellInstall();
  DrawView v = drawViewOpen(RasterCaps(), kWidth, kHeight);
  rasterSetLogging(false);
  PUSH_VIEW();
  New_view(kWidth, kHeight);
  view* vw = GET_VIEW();
  vw->eye = {0, 400, 900};
  vw->target = {0, 0, 0};
  vw->perspective = 1;
  Init_view();
  // 13 x 13 control points on a wavy square 600 wide: 10 spans each way.
  std::vector<POINT3D> control;
  for (int i = 0; i < 13; i++)
    for (int j = 0; j < 13; j++)
      control.push_back({float(-300 + 50 * i), float(40 * std::sin(i * 0.9) * std::cos(j * 0.7)), float(-300 + 50 * j)});
  Patch_NURBS* patch =
      testPatch(3, 3, 13, 13, control, {}, testClampedKnots(13, 3, 0, 1), testClampedKnots(13, 3, 0, 1));
  LINES_UV* lines = New_LINES_UV();
  for (auto _ : state) {
    drawPatchIso(patch, 8, 8, lines, 40);
    benchmark::ClobberMemory();
  }
  state.counters["lines"] = double(lines->nU + lines->nV);
  Free_LINES_UV(lines);
  Free_Patch_NURBS(patch);
  while (PULL_VIEW()) {
  }
  arrayFreeArray(v.rec->shapeRecords);
  v.rec->shapeRecords = nullptr;
  drawViewClose(v);
}

BENCHMARK(BM_PatchIso)->Unit(benchmark::kMillisecond);

}  // namespace
