// mouse3d_line.cpp -- the 3D pointer's geometry: a pixel pointed on the
// working plane or on an axis, screen lines, the constraint line and the
// clamping of a pixel onto a screen line.
//
// Nothing here is drawn or rounded; the pointer's other files build on it.
#include <cmath>

#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "ui/mouse3d/mouse3d.h"
#include "ui/mouse3d/mouse3d_impl.h"

namespace {

// A float pixel as a view pixel: truncated toward zero, kept within the
// kernel's pixel limit (a line far outside the view, or a bad slope, never
// overflows).
int32_t pixelOf(double v) {
  if (!(v > -GK_PIXEL_LIMIT)) return int32_t(-GK_PIXEL_LIMIT);
  if (v > GK_PIXEL_LIMIT) return int32_t(GK_PIXEL_LIMIT);
  return int32_t(v);
}

// The x at which the line reaches the height y; keep when the line is so
// flat that it only gets there outside every pixel (slope 0 above or below
// the view).
double xAtHeight(double slope, double intercept, double y, double keep) {
  const double rise = y - intercept;
  if (!(std::fabs(slope) * GK_PIXEL_LIMIT > std::fabs(rise))) return keep;
  return rise / slope;
}

}  // namespace

float* mouse3dAxisCoord(POINT3D* p, int32_t axis) { return axis == 2 ? &p->y : axis == 3 ? &p->z : &p->x; }

POINT3D mouse3dPointOnPlane(double x, double y, const POINT3D& reference) {
  POINT3D q{0, 0, 0};
  switch (GET_VIEW()->plane) {
    case 4: Inverse_ptZ(x, y, reference.z, &q); break;
    case 5: Inverse_ptY(x, y, reference.y, &q); break;
    case 6: Inverse_ptX(x, y, reference.x, &q); break;
    default: break;
  }
  return q;
}

POINT3D mouse3dPointOnAxis(double x, double y, int32_t axis, const POINT3D& reference) {
  const view* v = GET_VIEW();
  POINT3D q = reference;
  switch (axis) {
    case 1:
      if (v->planeA) Inverse_ptY(x, y, reference.y, &q);
      else Inverse_ptZ(x, y, reference.z, &q);
      break;
    case 2:
      if (v->planeB) Inverse_ptZ(x, y, reference.z, &q);
      else Inverse_ptX(x, y, reference.x, &q);
      break;
    case 3:
      if (v->planeA) Inverse_ptY(x, y, reference.y, &q);
      else Inverse_ptX(x, y, reference.x, &q);
      break;
    default:
      return reference;
  }
  // The plane holds the axis; of the point found on it only the axis
  // coordinate is kept, so the answer lies on the axis.
  POINT3D out = reference;
  *mouse3dAxisCoord(&out, axis) = *mouse3dAxisCoord(&q, axis);
  return out;
}

void mouse3dScreenLine(const PROJ3D& a, const PROJ3D& b, double* slope, double* intercept) {
  if (a.x == b.x) {
    *slope = MOUSE3D_VERTICAL;
    *intercept = a.x;
    return;
  }
  *slope = double(b.y - a.y) / double(b.x - a.x);
  *intercept = a.y - *slope * a.x;
}

int32_t mouse3dConstraintAxis(int32_t mode) {
  if (mode == 0) return 0;
  const view* v = GET_VIEW();
  return mode == 7 ? v->secondAxis : v->firstAxis;
}

void mouse3dSetConstraintLine(const POINT3D* a, const POINT3D* b, double* slope, double* intercept) {
  double m = 0, c = 0;
  if (a && b) {
    PROJ3D pa, pb;
    Project_POINT3D(*a, &pa);
    Project_POINT3D(*b, &pb);
    mouse3dScreenLine(pa, pb, &m, &c);
    if (WindowRec* w = gWindow) {
      w->constraintA = *a;
      w->constraintB = *b;
      w->constraintOn = 1;
    }
  }
  if (slope) *slope = m;
  if (intercept) *intercept = c;
}

void mouse3dClearConstraintLine(void) {
  if (gWindow) gWindow->constraintOn = 0;
}

void clampToScreenLine(double slope, double intercept, int32_t* x, int32_t* y) {
  if (!x || !y) return;
  if (slope == MOUSE3D_VERTICAL) {
    *x = pixelOf(intercept);
    return;
  }
  const view* v = GET_VIEW();
  const double px = *x;
  double to;
  if (std::fabs(slope) > 1) {
    // Steep: the pixel's height picks the point, within the view's width.
    to = (*y - intercept) / slope;
    if (to < 0) to = 0;
    else if (to > v->width) to = v->width;
  } else {
    // Shallow: the pixel's x, unless the line is above or below the view
    // there; then where it enters the view.
    const double e = intercept + slope * px;
    to = px;
    if (e < 0) to = xAtHeight(slope, intercept, 0, px);
    else if (e > v->height) to = xAtHeight(slope, intercept, v->height, px);
  }
  // Rounded down from +0.49, as truncation does in the view; outside it
  // (a line above the view) too, so that the pixel stays on the line.
  *x = pixelOf(std::floor(to + 0.49));
  *y = pixelOf(std::floor(intercept + slope * to + 0.49));
}
