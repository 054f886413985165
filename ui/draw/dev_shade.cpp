// dev_shade.cpp -- the shade ramp: pens from a base colour down to the
// window's minimum colour, for edges coloured by depth.
//
// Only one ramp exists at a time. It is rebuilt when another base colour is
// asked for, so callers draw all the edges of one colour before changing.
#include <cstring>

#include "core/windmgr.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_mem.h"
#include "ui/draw/dev.h"
#include "ui/draw/dev_impl.h"

namespace {

struct ShadeRamp {
  bool built;
  uint8_t base[3];
  int count;         // N, the pens in the arrays
  DevPen* pens;
  uint8_t (*rgb)[3];
};

ShadeRamp gRamp;
bool gRegistered = false;

void freeRampPens(void) {
  for (int i = 0; i < gRamp.count; ++i) {
    if (gRamp.pens[i]) drawDev()->deleteObject(gRamp.pens[i]);
    gRamp.pens[i] = nullptr;
  }
}

void freeRamp(void) {
  if (DevDC dc = devViewDC()) drawDev()->selectPen(dc, drawDev()->getStockBlackPen());
  freeRampPens();
  FreeSafe(gRamp.pens);
  FreeSafe(gRamp.rgb);
  gRamp = ShadeRamp{};
  gRegistered = false;  // the quit list has let go of this entry
}

// Makes room for n pens; the arrays live to quit, grown only when a window
// with longer scales asks.
void reserveRamp(int n) {
  if (!gRegistered) {
    TrashRegister(freeRamp, 0);
    gRegistered = true;
  }
  if (gRamp.pens && gRamp.count == n) return;
  FreeSafe(gRamp.pens);
  FreeSafe(gRamp.rgb);
  gRamp.pens = static_cast<DevPen*>(AllocSafe(size_t(n), sizeof(DevPen)));
  gRamp.rgb = static_cast<uint8_t(*)[3]>(AllocSafe(size_t(n), 3));
  gRamp.count = n;
}

// One channel from base down to low in n steps with integer error
// accumulation: entry 0 the brightest, entry n - 1 exactly low.
void rampChannel(int channel, int base, int minimum, int n) {
  const int low = base < minimum ? base : minimum;
  const int d = base - low;
  int acc = d % n;
  int v = low;
  for (int i = n - 1; i >= 0; --i) {
    gRamp.rgb[i][channel] = uint8_t(v);
    acc += d;
    v += acc / n;
    acc %= n;
  }
}

void buildRamp(const uint8_t base[3], int n) {
  if (gRamp.built) {
    if (DevDC dc = devViewDC()) drawDev()->selectPen(dc, drawDev()->getStockBlackPen());
    freeRampPens();
  }
  reserveRamp(n);
  std::memcpy(gRamp.base, base, 3);
  const uint8_t* minimum = gWindow->colorScales.minRGB;
  for (int ch = 0; ch < 3; ++ch) rampChannel(ch, base[ch], minimum[ch], n);
  for (int i = 0; i < n; ++i)
    gRamp.pens[i] = drawDev()->createPen(devColorRef(gRamp.rgb[i][0], gRamp.rgb[i][1],
                                                     gRamp.rgb[i][2]));
  gRamp.built = true;
}

}  // namespace

void devDropShadeRamp(void) {
  freeRampPens();
  gRamp.built = false;
}

void devShadePen(const uint8_t rgb[3], int k) {
  if (!gWindow || !rgb) return;
  const int n = gWindow->colorScales.scaleLength;
  if (n <= 0) return;
  if (!gRamp.built || gRamp.count != n || std::memcmp(gRamp.base, rgb, 3) != 0)
    buildRamp(rgb, n);
  const int i = ((k % n) + n) % n;
  if (DevDC dc = devViewDC()) drawDev()->selectPen(dc, gRamp.pens[i]);
  gWindow->colorIndex = 0;
  std::memcpy(gWindow->colorRGB, gRamp.rgb[i], 3);
}
