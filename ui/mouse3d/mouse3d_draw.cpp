// mouse3d_draw.cpp -- the 3D pointer's feedback, all in exclusive-or so
// that a second identical drawing erases the first: the axis lines through
// a point across the whole view, their graduations in the ruler's unit, and
// the rubber legs from a reference point to the pointer.
//
// The axis lines are the window's own axis shapes, moved onto the point and
// stretched to where the axis leaves the view; the pointer clamps to them
// as they were last drawn.
#include <cmath>

#include "geomkern/gk_appl.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_view.h"
#include "ui/draw/dev.h"
#include "ui/draw/drawshape.h"
#include "ui/mouse3d/mouse3d.h"
#include "ui/mouse3d/mouse3d_impl.h"

namespace {

constexpr double kProbe = 0.1;        // of the view's world width, each side
constexpr double kSmallestTick = 0.0001;
constexpr int64_t kMostTicks = 4096;  // each way: a guard for axes seen
                                      // nearly end-on

double worldPerPixel(void) { return std::fabs(Rapport_2D_3D()); }

// The axis along which an axis's ticks cross it: in the plane through
// which that axis is pointed.
int32_t tickAcross(int32_t axis) {
  const view* v = GET_VIEW();
  switch (axis) {
    case 1: return v->planeA ? 3 : 2;
    case 2: return v->planeB ? 3 : 1;
    default: return v->planeA ? 2 : 1;
  }
}

GEN3D* axisShape(int32_t axis) {
  if (!gWindow || axis < 1 || axis > 3) return nullptr;
  GEN3D* s = gWindow->axes[axis - 1];
  return s && s->rep.nPoints >= 2 && s->rep.points ? s : nullptr;
}

// The window's axis shape from lo to hi along the axis through point,
// drawn in its own colour.
void drawAxisLine(int32_t axis, const POINT3D& point, float lo, float hi) {
  GEN3D* s = axisShape(axis);
  if (!s) return;
  POINT3D* ends = s->rep.points;
  ends[0] = ends[1] = point;
  *mouse3dAxisCoord(&ends[0], axis) = lo;
  *mouse3dAxisCoord(&ends[1], axis) = hi;
  Update_Box_GEN3D(s);
  Project_GEN3D(s);
  drawShape(s, DRAW_MODE_NORMAL);
}

// One tick at coordinate c of the axis through point, numbered i.
void drawTick(int32_t axis, const POINT3D& point, double c, int64_t i) {
  const int32_t size = mouse3dTickSize(gWindow->tickIndex, i);
  const float half = float((size + 1) * 2 * worldPerPixel());
  const int32_t across = tickAcross(axis);
  POINT3D a = point;
  *mouse3dAxisCoord(&a, axis) = float(c);
  POINT3D b = a;
  *mouse3dAxisCoord(&a, across) -= half;
  *mouse3dAxisCoord(&b, across) += half;
  devSetColor(size + 4);
  mouse3dSegment(a, b);
}

// Ticks every tickStep from the point's coordinate t, numbered from it, up
// to hi and down to lo. Those before the extent begins are skipped at once:
// they lie outside the view.
void drawTicks(int32_t axis, const POINT3D& point, float lo, float hi) {
  const double step = std::fabs(gWindow->tickStep);
  POINT3D p = point;
  const double t = *mouse3dAxisCoord(&p, axis);
  for (int sign : {1, -1}) {
    double k = sign > 0 ? 0 : 1;
    const double gap = sign > 0 ? lo - t : t - hi;
    if (gap > 0) k = std::fmax(k, std::ceil(gap / step));
    for (int64_t n = 0; n < kMostTicks && k < 9e15; n++, k++) {
      const double c = t + sign * k * step;
      if (sign > 0 ? c > hi : c < lo) break;
      drawTick(axis, point, c, int64_t(k));
    }
  }
}

bool hasTicks(void) { return gWindow && std::fabs(gWindow->tickStep) >= kSmallestTick; }

// The axes of the mode through point, with or without their graduations.
void drawAxes(int32_t mode, const POINT3D* point, bool lines, bool ticks) {
  if (!gWindow || !point) return;
  int32_t axes[2];
  const int n = mouse3dAxesOf(mode, axes);
  ticks = ticks && hasTicks();
  if (n == 0 || (!lines && !ticks)) return;
  devSetWriteMode(DEV_MODE_XOR);
  for (int i = 0; i < n; i++) {
    float lo, hi;
    mouse3dAxisExtent(axes[i], *point, &lo, &hi);
    if (lines) drawAxisLine(axes[i], *point, lo, hi);
    if (ticks) drawTicks(axes[i], *point, lo, hi);
  }
  devSetWriteMode(DEV_MODE_COPY);
}

}  // namespace

int mouse3dAxesOf(int32_t mode, int32_t axes[2]) {
  if (mode != 0) {
    axes[0] = mouse3dConstraintAxis(mode);
    return axes[0] >= 1 && axes[0] <= 3 ? 1 : 0;
  }
  switch (GET_VIEW()->plane) {
    case 4: axes[0] = 1, axes[1] = 2; return 2;
    case 5: axes[0] = 1, axes[1] = 3; return 2;
    case 6: axes[0] = 2, axes[1] = 3; return 2;
    default: return 0;
  }
}

// Two points a tenth of the view's width either side of the point give the
// axis's screen line; where that line crosses the view's edges (its top and
// bottom when steep, its sides when shallow), pointed back on the axis,
// gives the extent.
void mouse3dAxisExtent(int32_t axis, const POINT3D& point, float* lo, float* hi) {
  const view* v = GET_VIEW();
  const double w = v->width, h = v->height;
  const float probe = float(w * Rapport_2D_3D() * kProbe);
  POINT3D a = point, b = point;
  *mouse3dAxisCoord(&a, axis) -= probe;
  *mouse3dAxisCoord(&b, axis) += probe;
  PROJ3D pa, pb;
  Project_POINT3D(a, &pa);
  Project_POINT3D(b, &pb);
  double slope, intercept;
  mouse3dScreenLine(pa, pb, &slope, &intercept);
  double x1, y1, x2, y2;
  if (slope == MOUSE3D_VERTICAL) {
    x1 = x2 = intercept, y1 = 0, y2 = h;
  } else if (std::fabs(slope) >= 1) {
    x1 = -intercept / slope, y1 = 0;
    x2 = (h - intercept) / slope, y2 = h;
  } else {
    x1 = 0, y1 = intercept;
    x2 = w, y2 = slope * w + intercept;
  }
  POINT3D p1 = mouse3dPointOnAxis(x1, y1, axis, point);
  POINT3D p2 = mouse3dPointOnAxis(x2, y2, axis, point);
  const float c1 = *mouse3dAxisCoord(&p1, axis), c2 = *mouse3dAxisCoord(&p2, axis);
  *lo = c1 < c2 ? c1 : c2;
  *hi = c1 < c2 ? c2 : c1;
}

void mouse3dDrawGraduations(int32_t mode, const POINT3D* point) { drawAxes(mode, point, false, true); }

void mouse3dDrawAxisLines(int32_t mode, const POINT3D* point) { drawAxes(mode, point, true, false); }

void mouse3dDrawAxes(int32_t mode, const POINT3D* point) { drawAxes(mode, point, true, true); }

// With a mode, the segment from the pointer to the reference; free in the
// plane, the two sides of the rectangle on reference and pointer that meet
// at the pointer.
void mouse3dDrawRubber(int32_t mode, const POINT3D* reference, const POINT3D* current) {
  if (!gWindow || !reference || !current) return;
  const POINT3D& r = *reference;
  const POINT3D& c = *current;
  mouse3dXorBegin(MOUSE3D_RUBBER_COLOUR);
  if (mode != 0) {
    mouse3dSegment(c, r);
  } else {
    switch (GET_VIEW()->plane) {
      case 4:
        mouse3dSegment(c, {r.x, c.y, c.z});
        mouse3dSegment(c, {c.x, r.y, c.z});
        break;
      case 5:
        mouse3dSegment(c, {r.x, c.y, c.z});
        mouse3dSegment(c, {c.x, c.y, r.z});
        break;
      case 6:
        mouse3dSegment(c, {c.x, c.y, r.z});
        mouse3dSegment(c, {c.x, r.y, c.z});
        break;
      default:
        break;
    }
  }
  mouse3dXorEnd();
}
