// gk_view_project.cpp -- projection of world points into the current view:
// single points, clipped segments, and the scale of the view.
#include <cmath>

#include "geomkern/gk_view.h"
#include "geomkern/gk_view_impl.h"

using gkd::V3;

namespace {

V3 coordsOf(const GkProjector& p, POINT3D q) { return gkViewCoords(p, q.x, q.y, q.z); }

double clampTo(double v, double lo, double hi) {
  if (!(v >= lo)) return lo;
  return v > hi ? hi : v;
}

// The pixel of a clipped end: it lies on the view's border up to rounding,
// so it is kept inside the viewport.
void clippedEnd(const GkProjector& p, V3 c, PROJ3D* out) {
  double px, py;
  gkViewPixel(p, c, &px, &py);
  out->x = gkPixelOf(clampTo(px, 0, p.w));
  out->y = gkPixelOf(clampTo(py, 0, p.h));
  out->depth = float(c.z);
}

}  // namespace

void Project_POINT3D(POINT3D point, PROJ3D* out) {
  if (!out) return;
  GkProjector p = gkProjectorOf(GET_VIEW());
  V3 c = coordsOf(p, point);
  double px, py;
  gkViewPixel(p, c, &px, &py);
  out->x = gkPixelOf(px);
  out->y = gkPixelOf(py);
  out->depth = float(c.z);
}

void POINT3D_2_PROJ(POINT3D point, PROJ3D* out) {
  if (!out) return;
  GkProjector p = gkProjectorOf(GET_VIEW());
  double px, py;
  gkViewPixel(p, coordsOf(p, point), &px, &py);
  out->x = gkPixelOf(px);
  out->y = gkPixelOf(py);
}

void Project_world(POINT3D point, float* x, float* y) {
  GkProjector p = gkProjectorOf(GET_VIEW());
  double px, py;
  gkViewPixel(p, coordsOf(p, point), &px, &py);
  if (x) *x = float(px);
  if (y) *y = float(py);
}

bool Is_point_visible(POINT3D point) {
  GkProjector p = gkProjectorOf(GET_VIEW());
  V3 c = coordsOf(p, point);
  double px, py;
  gkViewPixel(p, c, &px, &py);
  return gkOutcode(p, c, px, py) == 0;
}

// Liang-Barsky on the view's clipping functions, which are linear along the
// segment in view coordinates.
bool Project_vertex(POINT3D a, POINT3D b, PROJ3D* pa, PROJ3D* pb) {
  GkProjector p = gkProjectorOf(GET_VIEW());
  V3 ca = coordsOf(p, a), cb = coordsOf(p, b);
  double ga[GK_CLIP_PLANES], gb[GK_CLIP_PLANES];
  int n = gkClipValues(p, ca, ga);
  gkClipValues(p, cb, gb);
  double t0 = 0, t1 = 1;
  for (int i = 0; i < n; i++) {
    if (!std::isfinite(ga[i]) || !std::isfinite(gb[i])) return false;
    if (ga[i] < 0 && gb[i] < 0) return false;
    if (ga[i] < 0) t0 = std::fmax(t0, ga[i] / (ga[i] - gb[i]));
    else if (gb[i] < 0) t1 = std::fmin(t1, ga[i] / (ga[i] - gb[i]));
    if (t0 > t1) return false;
  }
  V3 d = gkd::sub(cb, ca);
  if (pa) clippedEnd(p, gkd::add(ca, gkd::mul(d, t0)), pa);
  if (pb) clippedEnd(p, gkd::add(ca, gkd::mul(d, t1)), pb);
  return true;
}

double Rapport_2D_3D(void) {
  const view* v = GET_VIEW();
  if (!(v->pixelScale > 0)) return 0;
  double angle = v->angle > 0 && std::isfinite(v->angle) ? v->angle : 1.0;
  double dist = v->distance >= GK_VIEW_MIN_DISTANCE ? v->distance : GK_VIEW_MIN_DISTANCE;
  return angle * dist / v->pixelScale;
}
