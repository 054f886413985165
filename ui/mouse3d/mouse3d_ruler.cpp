// mouse3d_ruler.cpp -- the ruler of a window: the unit of its graduations
// (tickStep, tickIndex) and the unit the pointer rounds to (unitStep,
// unitIndex), both entries of a unit table, fitted to the view's width.
//
// A table entry is a length in the current unit; a negative entry -n is
// 1/n of it. The ruler's ticks are never finer than the view's width / 180
// nor coarser than its width / 3, so they stay readable at any zoom; the
// rounding unit may go finer than the ticks when the user asks.
#include <iterator>

#include "core/prefs.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_units.h"
#include "geomkern/gk_view.h"
#include "ui/mouse3d/mouse3d.h"
#include "ui/mouse3d/mouse3d_impl.h"

namespace {

constexpr int32_t kInch[] = {-16384, -8192, -4096, -2048, -1024, -512, -256, -128,
                             -64,    -32,   -16,   -8,    -4,    -2,   1,    12,
                             60,     120,   240,   1200,  2400,  12000, 24000, 120000};
constexpr int32_t kMetric[] = {-100000, -50000, -10000, -5000, -1000, -500, -100,
                               -50,     -10,    -5,     1,     5,     10,   50,
                               100,     500,    1000,   5000,  10000, 50000, 100000};

constexpr double kFinest = 0.005555555555555556;   // of the view's width
constexpr double kCoarsest = 0.3333333333333333;

float worldOf(int32_t entry) { return float(unitUnitToWorld(entry > 0 ? double(entry) : 1.0 / -double(entry))); }

int32_t magnitude(int32_t entry) { return entry < 0 ? -entry : entry; }

// Compared as the ruler's own 32-bit fields are, so that a unit that is
// exactly the limit counts as reaching it.
struct Limits {
  float finest, coarsest;
};

Limits limits(void) {
  const double width = GET_VIEW()->width * Rapport_2D_3D();
  return {float(width * kFinest), float(width * kCoarsest)};
}

bool stepCoarser(WindowRec* w, const Limits& l) {
  int32_t count;
  const int32_t* table = mouse3dUnitTable(&count);
  if (w->unitIndex < 0 || w->unitIndex >= count - 1) return false;
  const float before = w->unitStep;
  w->unitIndex++;
  w->unitStep = worldOf(table[w->unitIndex]);
  if (w->unitStep > l.coarsest) {
    w->unitIndex--;
    w->unitStep = before;
    return false;
  }
  if (w->unitStep >= l.finest) {
    w->tickIndex = w->unitIndex;
    w->tickStep = w->unitStep;
  }
  return true;
}

// A step finer than the finest ticks is refused for the ticks but kept for
// the unit: the pointer then rounds finer than the graduations show.
bool stepFiner(WindowRec* w, const Limits& l) {
  int32_t count;
  const int32_t* table = mouse3dUnitTable(&count);
  if (w->unitIndex <= 0 || w->unitIndex > count - 1) return false;
  w->unitIndex--;
  w->unitStep = worldOf(table[w->unitIndex]);
  if (w->unitStep < l.finest) return false;
  if (w->unitStep <= l.coarsest) {
    w->tickIndex = w->unitIndex;
    w->tickStep = w->unitStep;
  }
  return true;
}

// Index 0 of the table is never chosen by a fit: the first step goes to 1.
void fit(WindowRec* w) {
  w->tickStep = w->unitStep = 0;
  w->tickIndex = w->unitIndex = 0;
  const Limits l = limits();
  if (!(l.finest > 0)) return;
  while (w->tickStep < l.finest) {
    const float unit = w->unitStep;
    const int32_t index = w->unitIndex;
    if (!stepCoarser(w, l)) {
      w->unitStep = unit;
      w->unitIndex = index;
      break;
    }
  }
}

// The step, with the graduations through point erased before it and drawn
// again after.
void stepDrawn(int32_t mode, const POINT3D* point, bool (*step)(void)) {
  if (!gWindow) return;
  mouse3dDrawGraduations(mode, point);
  step();
  mouse3dDrawGraduations(mode, point);
}

}  // namespace

const int32_t* mouse3dUnitTable(int32_t* count) {
  const int16_t unit = gPrefsPtr ? gPrefsPtr->lengthUnit : UNIT_WORLD;
  const bool inches = unit == UNIT_INCH || unit == UNIT_FOOT;
  if (count) *count = inches ? int32_t(std::size(kInch)) : int32_t(std::size(kMetric));
  return inches ? kInch : kMetric;
}

// d, e, f: the entries at the tick's index and the two after it (the last
// one repeated past the end). Every (g x e)th tick is long, every eth of
// medium length.
int32_t mouse3dTickSize(int32_t tickIndex, int32_t i) {
  int32_t count;
  const int32_t* table = mouse3dUnitTable(&count);
  auto entry = [&](int32_t k) { return magnitude(table[k < 0 ? 0 : k >= count ? count - 1 : k]); };
  const int32_t d = entry(tickIndex);
  int32_t e = entry(tickIndex + 1);
  const int32_t f = entry(tickIndex + 2);
  int32_t g = e == 1 ? 1 : f;
  g = e < g ? g / e : e / g;
  e = d < e ? e / d : d / e;
  if (g * e == 1 || i % (g * e) == 0) return 5;
  if (e == 1 || i % e == 0) return 3;
  return 1;
}

bool mouse3dStepCoarser(void) { return gWindow && stepCoarser(gWindow, limits()); }
bool mouse3dStepFiner(void) { return gWindow && stepFiner(gWindow, limits()); }

void mouse3dFitRuler(void) {
  if (gWindow) fit(gWindow);
}

// A unit of 0 is no unit the user chose (the view had no width): the fit's
// unit replaces it.
void mouse3dRefitRuler(void) {
  WindowRec* w = gWindow;
  if (!w) return;
  const Limits l = limits();
  if (l.finest < w->tickStep && w->tickStep < l.coarsest) return;
  const float unit = w->unitStep;
  const int32_t index = w->unitIndex;
  fit(w);
  if (!(unit > 0)) return;
  if (unit < w->unitStep) w->unitStep = unit;
  if (index < w->unitIndex) w->unitIndex = index;
}

void mouse3dRulerFiner(int32_t mode, const POINT3D* point) { stepDrawn(mode, point, mouse3dStepFiner); }

void mouse3dRulerCoarser(int32_t mode, const POINT3D* point) { stepDrawn(mode, point, mouse3dStepCoarser); }
