// Pictures: a 1024 x 768 render made into a picture at 24 bits (copied) and
// at 8 bits (ordered dither into the program palette), and a 48 x 48 icon
// resampled to the 22 x 22 of a menu picture, at 4 and at 24 bits.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "geomkern/gk_dib.h"
#include "geomkern/gk_mem.h"
#include "ui/draw/bmap.h"
#include "ui/draw/dib.h"
#include "ui/shell/winstart.h"

namespace {

void rgbToPicture(benchmark::State& state, int kind) {
  const int w = 1024, h = 768;
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  uint32_t r = 2463534242u;
  for (uint8_t& b : rgb) {
    r ^= r << 13, r ^= r >> 17, r ^= r << 5;
    b = uint8_t(r);
  }
  Bmap b{};
  b.width = w;
  b.height = h;
  for (auto _ : state) {
    devRGBToPicture(rgb.data(), &b, kind);
    benchmark::DoNotOptimize(b.dib);
  }
  if (!b.dib) state.SkipWithError("no picture made");
  devFreeBmap(&b);
}

void BM_RGBToPicture24(benchmark::State& state) { rgbToPicture(state, 3); }
void BM_RGBToPicture8(benchmark::State& state) { rgbToPicture(state, 2); }

void scaleIcon(benchmark::State& state, int bits) {
  Bmap icon{};
  icon.width = icon.height = 48;
  icon.depth = bits;
  icon.size = int32_t(48 * gkDibStride(48, bits));
  icon.dib = CreateDIB(48, 48, bits, winProgramPalette());
  GkDibInfo d;
  gkDibInfo(icon.dib, &d);
  for (int64_t i = 0; i < d.stride * 48; ++i) d.pixels[i] = uint8_t(i * 37);
  for (auto _ : state) {
    void* small = devScaleDIB(&icon, 22, 22);
    benchmark::DoNotOptimize(small);
    FreeSafe(small);
  }
  devFreeBmap(&icon);
}

void BM_ScaleIcon4(benchmark::State& state) { scaleIcon(state, 4); }
void BM_ScaleIcon24(benchmark::State& state) { scaleIcon(state, 24); }

BENCHMARK(BM_RGBToPicture24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RGBToPicture8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScaleIcon4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleIcon24)->Unit(benchmark::kMicrosecond);

}  // namespace
