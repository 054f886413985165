// gk_prim_nurbs.cpp -- the NURBS primitives: sphere, box, grid, rectangle,
// circle and arc, each a NURBS record converted into a shape.
#include <algorithm>
#include <cmath>

#include "geomkern/gk_box.h"
#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_nurbs_shape.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_prim_impl.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_vec.h"
#include "geomkern/gk_view.h"

using gkd::V3;
using namespace gkprim;

namespace {

const double kHalfRoot2 = std::sqrt(0.5);

// The circle as 9 corners of its square, in units of the radius: (cos, sin)
// of the quarter turns at the even points, the corners between them at the
// odd ones (weight sqrt(2) / 2).
constexpr int kSquare[9][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}};

// The knots of a 9-point circle: a double knot at each quarter.
constexpr double kCircleKnots[12] = {0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 4};

double weightAt(int i) { return i % 2 ? kHalfRoot2 : 1.0; }

// n + degree + 1 clamped uniform knots on [0, n - degree].
void clampedKnots(double* k, int32_t n, int32_t degree) {
  const int32_t spans = n - degree;
  for (int32_t i = 0; i < n + degree + 1; i++) k[i] = std::clamp(i - degree, 0, spans);
}

// A point with the in-plane coordinates (a, b) and the normal coordinate of
// from.
V3 inPlane(V3 from, int ia, int ib, double a, double b) {
  gkd::set(&from, ia, a);
  gkd::set(&from, ib, b);
  return from;
}

bool finiteAll(const POINT3D* p, int32_t n) {
  for (int32_t i = 0; i < n; i++) {
    if (!finitePoint(gkd::of(p[i]))) return refuse(kNotFinite);
  }
  return true;
}

// A flat patch on nh x nv control points from base, du apart along the
// plane's horizontal axis and dv along its vertical one, clamped uniform of
// degree 2 (1 for two points), steps a span, facing the working plane's
// front.
GEN3D* flatPatch(POINT3D base, int plane, double du, double dv, int nh, int nv, int steps) {
  int h, v, d, n;
  if (!workingAxes(plane, &h, &v, &d)) return nullptr;
  if (nh < 2 || nv < 2) return refused("A NURBS grid needs at least two points each way.");
  if (int64_t(nh) * nv > GK_MAX_COUNT) return refused(kTooMany);
  const V3 b = gkd::of(base), eh = gkd::mul(axis(h), du), ev = gkd::mul(axis(v), dv);
  if (!finiteFloat(du) || !finiteFloat(dv)) return refused(kNotFinite);
  if (!checkExtent(b, gkd::add(b, gkd::add(gkd::mul(eh, nh - 1), gkd::mul(ev, nv - 1))))) return nullptr;
  // Rows and columns along the horizontal and the vertical face along
  // (sign du) h x (sign dv) v; when that is not the front, U takes the
  // vertical so the grid turns over while base stays its first point.
  gkPlaneAxes(plane, nullptr, nullptr, &n);
  const double sign = (du < 0 ? -1 : 1) * (dv < 0 ? -1 : 1);
  const bool swap = sign * gkd::get(gkd::cross(axis(h), axis(v)), n) * (winGetFront() ? 1 : -1) < 0;
  const int32_t rows = swap ? nv : nh, cols = swap ? nh : nv;
  Patch_NURBS* p = Allouer_Patch_NURBS(rows, cols, std::min(2, rows - 1), std::min(2, cols - 1));
  for (int32_t i = 0; i < rows; i++) {
    for (int32_t j = 0; j < cols; j++) {
      const double alongH = swap ? j : i, alongV = swap ? i : j;
      p->control[size_t(i) * size_t(cols) + size_t(j)] =
          gkd::pt(gkd::add(b, gkd::add(gkd::mul(eh, alongH), gkd::mul(ev, alongV))));
    }
  }
  clampedKnots(p->knotsU, rows, p->degreeU);
  clampedKnots(p->knotsV, cols, p->degreeV);
  return PATCH_NURBS_to_REP3D_2(p, steps, steps);
}

}  // namespace

// ---- Sphere -------------------------------------------------------------------------

GEN3D* Update_Sphere_To_NURBS(POINT3D centre, double radius, int points) {
  const double r = std::fabs(radius);
  const V3 c = gkd::of(centre);
  if (!checkExtent(gkd::sub(c, V3{r, r, r}), gkd::add(c, V3{r, r, r}))) return nullptr;
  // U: the circle about y from +x towards -z; V: the half circle in the
  // meridian from the bottom pole up, in (distance from the axis, height).
  // With U turning so, dS/du x dS/dv points outwards.
  static const int kHalf[5][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}};
  Patch_NURBS* p = Allouer_Patch_NURBS(9, 5, 2, 2);
  for (int i = 0; i < 9; i++) {
    for (int j = 0; j < 5; j++) {
      const double rho = r * kHalf[j][0];
      const V3 q{c.x + rho * kSquare[i][0], c.y + r * kHalf[j][1], c.z - rho * kSquare[i][1]};
      p->control[i * 5 + j] = gkd::pt(q);
      p->weights[i * 5 + j] = weightAt(i) * weightAt(j);
    }
  }
  std::copy(kCircleKnots, kCircleKnots + 12, p->knotsU);
  const double halfKnots[8] = {0, 0, 0, 1, 1, 2, 2, 2};
  std::copy(halfKnots, halfKnots + 8, p->knotsV);
  const int n = std::max(points, 1);
  return PATCH_NURBS_to_REP3D_2(p, n, n);
}

// ---- Box ----------------------------------------------------------------------------

GEN3D* Update_Brique_To_NURBS(POINT3D minCorner, POINT3D maxCorner) {
  const V3 a = gkd::of(minCorner), b = gkd::of(maxCorner);
  if (!finitePoint(a) || !finitePoint(b)) return refused(kNotFinite);
  const BOX box{std::min(minCorner.x, maxCorner.x), std::max(minCorner.x, maxCorner.x),
                std::min(minCorner.y, maxCorner.y), std::max(minCorner.y, maxCorner.y),
                std::min(minCorner.z, maxCorner.z), std::max(minCorner.z, maxCorner.z)};
  POINT3D corners[8];
  BOXtoPOINT3D(box, corners);
  GEN3D* group = Init_GEN3D(GK_KIND_GROUP | GK_ST_SHOWN, nullptr);
  GEN3D** link = &group->firstMember;
  for (int f = 0; f < 6; f++) {
    // The face's corners A B C D run counter-clockwise seen from outside;
    // as the patch's (0, 0), (1, 0), (1, 1), (0, 1) they face out.
    const int32_t* face = BOXtoFACES + 5 * f + 1;
    Patch_NURBS* p = Allouer_Patch_NURBS(2, 2, 1, 1);
    p->control[0] = corners[face[0]];
    p->control[2] = corners[face[1]];
    p->control[3] = corners[face[2]];
    p->control[1] = corners[face[3]];
    clampedKnots(p->knotsU, 2, 1);
    clampedKnots(p->knotsV, 2, 1);
    GEN3D* side = PATCH_NURBS_to_REP3D_2(p, 1, 1);
    if (!side) {
      Free_GEN3D(group);
      return nullptr;
    }
    *link = side;
    link = &side->nextSibling;
  }
  group->refPoint = {(box.xmin + box.xmax) / 2, box.ymin, (box.zmin + box.zmax) / 2};
  Update_Box_GEN3D(group);
  return group;
}

// ---- Grid and rectangle --------------------------------------------------------------

GEN3D* Update_Grille_To_NURBS(POINT3D base, double cellWidth, double cellHeight, int pointsU, int pointsV, int plane) {
  return flatPatch(base, plane, cellWidth, cellHeight, pointsU, pointsV, 5);
}

GEN3D* Rectangle_NURBS_to_REP3D(POINT3D base, POINT3D opposite, int steps, int plane) {
  int h, v, d;
  if (!workingAxes(plane, &h, &v, &d)) return nullptr;
  const V3 b = gkd::of(base), o = gkd::of(opposite);
  return flatPatch(base, plane, gkd::get(o, h) - gkd::get(b, h), gkd::get(o, v) - gkd::get(b, v), 2, 2, steps);
}

// ---- Circle and arc ------------------------------------------------------------------

GEN3D* Cercle_NURBS_to_REP3D(POINT3D centre, POINT3D point, int count, int plane) {
  int ia, ib;
  if (!gkPlaneAxes(plane, &ia, &ib, nullptr)) return refused("Unknown working plane.");
  const V3 c = gkd::of(centre), p = gkd::of(point);
  const double ca = gkd::get(c, ia), cb = gkd::get(c, ib);
  // The radius vector and the one a quarter turn on, counter-clockwise.
  const double da = gkd::get(p, ia) - ca, db = gkd::get(p, ib) - cb;
  NURBS* curve = Allouer_NURBS(9, 2);
  for (int i = 0; i < 9; i++) {
    const double e = kSquare[i][0], f = kSquare[i][1];
    curve->control[i] = gkd::pt(inPlane(p, ia, ib, ca + e * da - f * db, cb + e * db + f * da));
    curve->weights[i] = weightAt(i);
  }
  // Exactly the given point at both ends: the curve is closed.
  curve->control[0] = curve->control[8] = point;
  std::copy(kCircleKnots, kCircleKnots + 12, curve->knots);
  if (!finiteAll(curve->control, 9)) {
    Free_NURBS(curve);
    return nullptr;
  }
  return NURBS_to_REP3D_2(curve, count);
}

GEN3D* Arc_NURBS_to_REP3D(POINT3D centre, double radius, POINT3D start, POINT3D end, double angle, int count,
                          int plane) {
  int ia, ib;
  if (!gkPlaneAxes(plane, &ia, &ib, nullptr)) return refused("Unknown working plane.");
  if (!std::isfinite(angle) || !finiteFloat(radius)) return refused(kNotFinite);
  const double sweep = std::clamp(angle, -GK_2PI, GK_2PI);
  // As few spans as keep each within a quarter turn (a hair over a quarter
  // from rounding still counts as one).
  const int32_t spans = std::max(1, int32_t(std::ceil(std::fabs(sweep) / (GK_PI / 2) - 1e-9)));
  const double step = sweep / spans, r = std::fabs(radius);
  const V3 c = gkd::of(centre), s = gkd::of(start);
  const double ca = gkd::get(c, ia), cb = gkd::get(c, ib);
  double ua = gkd::get(s, ia) - ca, ub = gkd::get(s, ib) - cb;
  const double len = std::hypot(ua, ub);
  ua = len > 0 ? ua / len : 0, ub = len > 0 ? ub / len : 0;
  // The point at the turn t from start, in the kernel's rotation sense, at
  // distance dist from the centre.
  auto at = [&](double t, double dist) {
    const double co = std::cos(t), si = std::sin(t);
    return gkd::pt(inPlane(s, ia, ib, ca + dist * (ua * co + ub * si), cb + dist * (ub * co - ua * si)));
  };
  const int32_t n = 2 * spans + 1;
  NURBS* curve = Allouer_NURBS(n, 2);
  const double middle = std::cos(step / 2);
  for (int32_t k = 0; k < spans; k++) {
    curve->control[2 * k] = at(k * step, r);
    curve->control[2 * k + 1] = at((k + 0.5) * step, r / middle);
    curve->weights[2 * k + 1] = middle;
  }
  curve->control[0] = start;
  curve->control[n - 1] = end;
  for (int32_t i = 0; i < n + 3; i++) curve->knots[i] = std::clamp((i - 1) / 2, 0, spans);
  if (!finiteAll(curve->control, n)) {
    Free_NURBS(curve);
    return nullptr;
  }
  return NURBS_to_REP3D_2(curve, count);
}
