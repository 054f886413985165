// gk_workplane.cpp -- the rigid motion into and out of the working plane's
// frame.
#include "geomkern/gk_workplane.h"

#include <algorithm>
#include <cmath>

#include "geomkern/gk_appl.h"
#include "geomkern/gk_dvec.h"
#include "geomkern/gk_globals.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_nurbs_impl.h"
#include "geomkern/gk_occur.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_shape_impl.h"

using gkd::V3;

namespace {

// p -> rot (p - centre), or its inverse p -> rot^T p + centre.
struct Motion {
  double rot[3][3];
  V3 centre;
  bool inverse;

  double row(int i, V3 q) const { return rot[i][0] * q.x + rot[i][1] * q.y + rot[i][2] * q.z; }
  double column(int i, V3 q) const { return rot[0][i] * q.x + rot[1][i] * q.y + rot[2][i] * q.z; }

  POINT3D operator()(POINT3D p) const {
    V3 q = gkd::of(p), r;
    if (!inverse) {
      q = gkd::sub(q, centre);
      r = {row(0, q), row(1, q), row(2, q)};
    } else {
      r = gkd::add({column(0, q), column(1, q), column(2, q)}, centre);
    }
    return gkd::pt(r);
  }
};

bool finite3(POINT3D p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// The turn about unit axis k by the angle of cosine c and sine s
// (Rodrigues' formula).
void turnAbout(V3 k, double c, double s, double rot[3][3]) {
  const double t = 1 - c;
  const double x = k.x, y = k.y, z = k.z;
  const double m[3][3] = {{c + x * x * t, x * y * t - z * s, x * z * t + y * s},
                          {y * x * t + z * s, c + y * y * t, y * z * t - x * s},
                          {z * x * t - y * s, z * y * t + x * s, c + z * z * t}};
  std::copy(&m[0][0], &m[0][0] + 9, &rot[0][0]);
}

// The shortest turn taking the direction of n onto the direction of a.
void shortestTurn(V3 n, V3 a, double rot[3][3]) {
  const double identity[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  std::copy(&identity[0][0], &identity[0][0] + 9, &rot[0][0]);
  n = gkd::unit(n);
  a = gkd::unit(a);
  if (gkd::len(n) == 0 || gkd::len(a) == 0) return;
  const V3 k = gkd::cross(n, a);
  const double s = gkd::len(k), c = gkd::dot(n, a);
  if (s > 1e-12) {
    turnAbout(gkd::mul(k, 1 / s), c, s, rot);
  } else if (c < 0) {
    // Opposite directions: a half turn about an axis at right angles to n,
    // taken from the world axis n leans on least.
    const V3 ax = std::fabs(n.x) <= std::fabs(n.y) && std::fabs(n.x) <= std::fabs(n.z) ? V3{1, 0, 0}
                  : std::fabs(n.y) <= std::fabs(n.z)                                   ? V3{0, 1, 0}
                                                                                       : V3{0, 0, 1};
    turnAbout(gkd::unit(gkd::cross(n, ax)), -1, 0, rot);
  }
}

bool planeMotion(bool inverse, Motion* m) {
  if (!gWindow) return false;
  const WindowRec& w = *gWindow;
  if (!finite3(w.workPlaneNormal) || !finite3(w.workPlaneCentre) || !finite3(w.workPlaneAxis)) {
    errSetStrError("The working plane's vectors must be finite numbers.");
    return false;
  }
  shortestTurn(gkd::of(w.workPlaneNormal), gkd::of(w.workPlaneAxis), m->rot);
  m->centre = gkd::of(w.workPlaneCentre);
  m->inverse = inverse;
  return true;
}

void mapArray(POINT3D* a, int32_t count, const Motion& m) {
  if (!a || count <= 0) return;
  const size_t n = std::min<size_t>(size_t(count), gkCapacity(a, sizeof(POINT3D)));
  for (size_t i = 0; i < n; i++) a[i] = m(a[i]);
}

void moveRecord(GEN3D* rec, const Motion& m) {
  // A rigid motion may move every point a record holds, whatever its kind.
  if (rec->status & (GK_KIND_LIGHT | GK_KIND_CAMERA)) {
    for (int32_t i = 0; i < 3; i++) {
      POINT3D* p = occurGetPoint(rec, i);
      *p = m(*p);
    }
  }
  mapArray(rec->rep.points, rec->rep.nPoints, m);
  mapArray(rec->rep.points2, rec->rep.nPoints, m);
  if (NURBS* c = rec->curve) {
    mapArray(c->control, c->nControl, m);
    mapArray(c->knotPoints, c->nKnots, m);
  }
  if (Patch_NURBS* p = rec->patch) mapArray(p->control, gkPatchPoints(p), m);
  for (int k = 0; k < 4; k++) rec->frame[k] = m(rec->frame[k]);
  rec->refPoint = m(rec->refPoint);
}

bool orient(GEN3D* shape, bool inverse) {
  Motion m;
  if (!shape || !planeMotion(inverse, &m)) return false;
  for (GEN3D* rec : gkTreeRecords(shape)) moveRecord(rec, m);
  Update_Box_GEN3D(shape);
  return true;
}

}  // namespace

bool Orienter_forme_PlanW(GEN3D* shape) { return orient(shape, false); }

bool DesOrienter_forme_PlanW(GEN3D* shape) { return orient(shape, true); }
