// mouse3d.cpp -- the 3D pointer's points: the world point under the mouse
// for a tool's click, and the point that follows the mouse while a rubber
// line runs, constrained, snapped and rounded to the ruler.
//
// The mouse is the current window's last pixel (mouseX, mouseY); the
// context manager keeps it from the event source while a pointer event is
// handled. Shift is bit 1 of the event source's modifier state.
#include <cmath>

#include "core/eventmgr.h"
#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "io/digitizer/digi.h"
#include "ui/mouse3d/mouse3d.h"
#include "ui/mouse3d/mouse3d_impl.h"
#include "ui/pick/snap.h"

namespace {

constexpr int32_t kShift = 1;

bool shiftHeld(void) { return (evtInputState()->modifiers & kShift) != 0; }

// The snapped point while Shift is held, into out; false without one.
bool snapped(const POINT3D* reference, POINT3D* out) { return shiftHeld() && pickSnapPoint(reference, out); }

POINT3D referenceOf(const POINT3D* reference) { return reference ? *reference : POINT3D{0, 0, 0}; }

// The window's mouse pixel; (0, 0) without a window.
void mousePixel(int32_t* x, int32_t* y) {
  *x = gWindow ? gWindow->mouseX : 0;
  *y = gWindow ? gWindow->mouseY : 0;
}

float rulerUnit(void) { return gWindow ? gWindow->unitStep : 0; }

// A coordinate moved to a whole number of units from the reference's; kept
// as it is while the ruler has no unit.
float roundFrom(float value, float from, float unit) {
  if (!(unit > 0)) return value;
  const double d = double(value) - from;
  const double n = std::trunc(d >= 0 ? d / unit + 0.49 : d / unit - 0.49);
  return float(from + n * unit);
}

// The pixel onto the screen line of the window's axis shape, through its
// two points as last drawn; left alone when the shape was never projected.
void clampToAxisShape(int32_t axis, int32_t* x, int32_t* y) {
  if (!gWindow || axis < 1 || axis > 3) return;
  const GEN3D* s = gWindow->axes[axis - 1];
  if (!s || s->rep.nPoints < 2 || !s->rep.proj) return;
  double slope, intercept;
  mouse3dScreenLine(s->rep.proj[0], s->rep.proj[1], &slope, &intercept);
  clampToScreenLine(slope, intercept, x, y);
}

}  // namespace

POINT3D* mouse3dGetPoint(POINT3D* out, int32_t mode, const POINT3D* reference) {
  if (!out) return out;
  if (snapped(nullptr, out)) return out;
  int32_t x, y;
  mousePixel(&x, &y);
  const POINT3D r = referenceOf(reference);
  *out = mode != 0 ? mouse3dPointOnAxis(x, y, mouse3dConstraintAxis(mode), r) : mouse3dPointOnPlane(x, y, r);
  return out;
}

POINT3D* mouse3dTrackPoint(POINT3D* out, int32_t mode, const POINT3D* reference) {
  if (!out) return out;
  if (digiDrivesPointer) {
    if (!snapped(reference, out)) digiGetWorldPoint(out);
    return out;
  }
  int32_t x, y;
  mousePixel(&x, &y);
  const bool constrained = gWindow && gWindow->constraintOn;
  if (constrained) {
    double slope, intercept;
    mouse3dSetConstraintLine(&gWindow->constraintA, &gWindow->constraintB, &slope, &intercept);
    clampToScreenLine(slope, intercept, &x, &y);
  }
  if (snapped(reference, out)) return out;

  // Rounded to the ruler, unless the constraint line placed the point.
  POINT3D from = referenceOf(reference);
  const float unit = constrained ? 0 : rulerUnit();
  if (mode != 0) {
    const int32_t axis = mouse3dConstraintAxis(mode);
    clampToAxisShape(axis, &x, &y);
    *out = mouse3dPointOnAxis(x, y, axis, from);
    float* c = mouse3dAxisCoord(out, axis);
    *c = roundFrom(*c, *mouse3dAxisCoord(&from, axis), unit);
    return out;
  }
  *out = mouse3dPointOnPlane(x, y, from);
  const int plane = GET_VIEW()->plane;
  if (plane < 4 || plane > 6) return out;
  float *h, *v, *d, *fh, *fv, *fd;
  getCurWorkingCoords(out, &h, &v, &d);
  getCurWorkingCoords(&from, &fh, &fv, &fd);
  *h = roundFrom(*h, *fh, unit);
  *v = roundFrom(*v, *fv, unit);
  *d = *fd;
  return out;
}

int32_t mouse3dNextConstraint(int32_t mode) {
  if (mode == 0) return 7;
  if (mode == 7) return 8;
  return 0;
}
