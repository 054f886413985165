// Widget pictures: a palette redraw, 100 icons of 48 x 48 drawn at 22 x 22
// and dimmed, on the raster test device (a 24-bit screen), as the palettes
// draw their inactive buttons. Aim: under 2 ms.
#include <benchmark/benchmark.h>

#include <vector>

#include "geomkern/gk_dib.h"
#include "geomkern/gk_mem.h"
#include "support/drawview.h"
#include "ui/draw/bmap.h"
#include "ui/shell/winstart.h"

namespace {

void BM_PaletteRedrawDimmed(benchmark::State& state) {
  DrawView v = drawViewOpen(RasterCaps(), 260, 260);
  std::vector<Bmap> icons(100);
  for (size_t n = 0; n < icons.size(); ++n) {
    Bmap& icon = icons[n];
    icon.width = icon.height = 48;
    icon.depth = 4;
    icon.size = int32_t(48 * gkDibStride(48, 4));
    icon.dib = CreateDIB(48, 48, 4, winProgramPalette());
    GkDibInfo d;
    gkDibInfo(icon.dib, &d);
    for (int64_t i = 0; i < d.stride * 48; ++i) d.pixels[i] = uint8_t(i * 37 + n);
  }
  rasterSetLogging(false);
  for (auto _ : state) {
    for (size_t n = 0; n < icons.size(); ++n)
      devStretchBmap(v.window, int(n % 10) * 26, int(n / 10) * 26, 22, 22, &icons[n],
                     DEV_BMAP_XOR | DEV_BMAP_DIM);
  }
  rasterSetLogging(true);
  for (Bmap& icon : icons) devFreeBmap(&icon);
  devFreeCheckerMask();
  drawViewClose(v);
}

BENCHMARK(BM_PaletteRedrawDimmed)->Unit(benchmark::kMillisecond);

}  // namespace
