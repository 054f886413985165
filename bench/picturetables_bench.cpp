// Start-up's icon and cursor tables: BMAP.LIS and CURSEURS.LIS read and
// their 107 embedded pictures loaded and named by handles ('IBMP' then
// 'ICUR'), then freed. Aim: under 10 ms, as start-up waits for it.
#include <benchmark/benchmark.h>

#include "core/above/pictures.h"
#include "core/applmgr.h"
#include "core/eventmgr.h"
#include "support/drawview.h"

namespace {

void BM_LoadIconAndCursorTables(benchmark::State& state) {
  DrawView v = drawViewOpen(RasterCaps(), 64, 64);
  for (auto _ : state) {
    if (applLoadIcons() != EVT_DONE || applLoadCursors() != EVT_DONE) {
      state.SkipWithError("the program's lists do not load");
      break;
    }
    benchmark::DoNotOptimize(iconTableCount() + cursorTableCount());
    state.PauseTiming();
    applFreePictures();
    state.ResumeTiming();
  }
  applFreePictures();
  drawViewClose(v);
}

BENCHMARK(BM_LoadIconAndCursorTables)->Unit(benchmark::kMillisecond);

}  // namespace
