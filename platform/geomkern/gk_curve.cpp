// gk_curve.cpp -- points along circles in the working planes.
#include "geomkern/gk_curve.h"

#include <cmath>

#include "geomkern/gk_dvec.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_shape_impl.h"
#include "geomkern/gk_vec.h"

POINT3D* Get_cercle3D(POINT3D centre, POINT3D point, int count, int plane) {
  int ia, ib;
  if (!gkPlaneAxes(plane, &ia, &ib, nullptr)) {
    errSetStrError("Unknown working plane.");
    return nullptr;
  }
  if (count < 1 || count > GK_MAX_COUNT) {
    errSetStrError("A circle's point count is out of range.");
    return nullptr;
  }
  auto* out = static_cast<POINT3D*>(Alloc(size_t(count), sizeof(POINT3D)));
  const gkd::V3 c = gkd::of(centre), p = gkd::of(point);
  const double ca = gkd::get(c, ia), cb = gkd::get(c, ib);
  const double da = gkd::get(p, ia) - ca, db = gkd::get(p, ib) - cb;
  out[0] = point;
  for (int k = 1; k < count; k++) {
    // Each angle taken afresh, so the last point is as exact as the first.
    const double t = GK_2PI * k / count, s = std::sin(t), co = std::cos(t);
    gkd::V3 q = p;
    gkd::set(&q, ia, ca + da * co - db * s);
    gkd::set(&q, ib, cb + da * s + db * co);
    out[k] = gkd::pt(q);
  }
  return out;
}

POINT3D* Get_arc3D_Centre_2Points(POINT3D p0, POINT3D end, POINT3D centre, int count, int plane,
                                  float* angle, int* turn) {
  int ia, ib, ic;
  if (!gkPlaneAxes(plane < 0 ? -plane : plane, &ia, &ib, &ic)) {
    errSetStrError("Unknown working plane.");
    return nullptr;
  }
  if (count < 1 || count > GK_MAX_COUNT) {
    errSetStrError("An arc's point count is out of range.");
    return nullptr;
  }
  const int sense = plane < 0 ? -1 : 1;
  // The normal about which the plane's (a, b) coordinates turn
  // counter-clockwise (a x b: +z for 4, -y for 5, +x for 6), signed by the
  // sense asked for.
  gkd::V3 normal{0, 0, 0};
  gkd::set(&normal, ic, (ic == 1 ? -1.0 : 1.0) * sense);

  const gkd::V3 c = gkd::of(centre);
  const gkd::V3 u = gkd::sub(gkd::of(p0), c), v = gkd::sub(gkd::of(end), c);
  const double r0 = gkd::len(u), r1 = gkd::len(v);
  // The direction the arc starts from: p0's, or end's when p0 is on the
  // centre (the arc is then a straight run).
  const gkd::V3 from = gkd::unit(r0 > 0 ? u : v), to = gkd::unit(v);
  double sweep = 0;  // about axis, in the right-hand sense
  gkd::V3 axis = normal;
  const gkd::V3 n = gkd::cross(from, to);
  const double s = gkd::len(n), co = gkd::dot(from, to);
  if (r0 > 0 && r1 > 0 && s > 1e-9) {
    axis = gkd::mul(n, 1.0 / s);
    sweep = std::atan2(s, co);
    if (gkd::dot(axis, normal) < 0) {
      axis = gkd::mul(axis, -1.0);
      sweep = GK_2PI - sweep;
    }
  } else if (r0 > 0 && r1 > 0 && co < 0) {
    // Opposite directions: a half turn about the axis nearest the plane's
    // normal that is square to the start.
    axis = gkd::unit(gkd::sub(normal, gkd::mul(from, gkd::dot(normal, from))));
    if (gkd::len(axis) == 0) {
      gkd::V3 other{0, 0, 0};
      gkd::set(&other, ia, 1.0);
      axis = gkd::unit(gkd::cross(from, other));
    }
    sweep = GK_PI;
  }
  const gkd::V3 side = gkd::cross(axis, from);

  auto* out = static_cast<POINT3D*>(Alloc(size_t(count), sizeof(POINT3D)));
  out[0] = p0;
  for (int k = 1; k < count; k++) {
    const double t = double(k) / double(count - 1);
    const double a = sweep * t, r = r0 + (r1 - r0) * t;
    out[k] = gkd::pt(gkd::add(c, gkd::mul(gkd::add(gkd::mul(from, std::cos(a)),
                                                   gkd::mul(side, std::sin(a))),
                                          r)));
  }
  if (count > 1) out[count - 1] = end;
  // The arc turns in the sense asked for; Vect_angle_2D turns (a, b)
  // clockwise for a positive angle.
  if (angle) *angle = float(-sweep * sense);
  if (turn) *turn = sense;
  return out;
}
