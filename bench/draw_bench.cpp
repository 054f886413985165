// The device drawing layer on the raster test device: 300,000 short lines
// (about 10 pixels each, the size of feedback edges) in a 1024 x 768 view,
// copied and exclusive-or, as the feedback of a busy scene draws them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "ui/draw/dev.h"

#include "support/rasterdev.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768, kLines = 300000;

struct Segment {
  int x1, y1, x2, y2;
};

// Segments of 6 to 10 pixels in every direction, spread over the view.
std::vector<Segment> segments() {
  std::vector<Segment> s;
  s.reserve(kLines);
  uint32_t r = 12345;
  auto next = [&r]() { return r = r * 1103515245u + 12345u, (r >> 8); };
  for (int i = 0; i < kLines; ++i) {
    const int x = int(next() % (kWidth - 20)) + 10, y = int(next() % (kHeight - 20)) + 10;
    const int dx = int(next() % 21) - 10, dy = int(next() % 21) - 10;
    s.push_back(Segment{x, y, x + dx, y + (dx == 0 && dy == 0 ? 7 : dy)});
  }
  return s;
}

void drawLines(benchmark::State& state, int mode) {
  rasterInstall(RasterCaps());
  rasterSetLogging(false);
  WindowRec* rec = new WindowRec{};
  DevWindow window = rasterCreateWindow(kWidth, kHeight);
  rec->drawDC = rasterWindowDC(window);
  rec->viewWidth = kWidth;
  rec->viewHeight = kHeight;
  gWindow = rec;
  devGetDeviceCaps(rec->drawDC, &devCaps);
  for (int i = 0; i < 256; ++i) devSetPaletteRGB(i, i, 255 - i, i / 2);
  const std::vector<Segment> lines = segments();
  devSetWriteMode(mode);
  for (auto _ : state) {
    for (size_t i = 0; i < lines.size(); ++i) {
      if ((i & 1023) == 0) devSetColor(int(i >> 10) % 200 + 1);
      const Segment& s = lines[i];
      devLine(s.x1, s.y1, s.x2, s.y2);
    }
    benchmark::ClobberMemory();
  }
  state.counters["lines"] = kLines;
  devDeletePens();
  gWindow = nullptr;
  delete rec;
}

void BM_DevLinesCopy(benchmark::State& state) { drawLines(state, DEV_MODE_COPY); }
void BM_DevLinesXor(benchmark::State& state) { drawLines(state, DEV_MODE_XOR); }

BENCHMARK(BM_DevLinesCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DevLinesXor)->Unit(benchmark::kMillisecond);

}  // namespace
