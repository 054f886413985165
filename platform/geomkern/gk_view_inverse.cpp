// gk_view_inverse.cpp -- back-projection: the world point under a view pixel
// on a plane at a reference depth or on an axis plane.
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "geomkern/gk_view.h"
#include "geomkern/gk_view_impl.h"

using gkd::V3;

namespace {

// The line of world points under a pixel: origin + dir * t. In perspective
// the origin is the eye and t is the depth (dir . forward = 1); in a parallel
// view the origin lies on the target's depth plane and dir is the forward
// axis.
struct Ray {
  V3 origin, dir, forward;
  bool persp;
  double near, targetDepth;
};

Ray rayOf(double x, double y) {
  const view* v = GET_VIEW();
  GkProjector p = gkProjectorOf(v);
  V3 right, down, forward;
  gkViewScreenAxes(v, &right, &down, &forward);
  // Pixels per unit of x / depth (perspective) or of x (parallel).
  double f = p.persp ? p.scale / p.den : p.k;
  double u = f > 0 ? (x - p.cx) / f : 0;
  double w = f > 0 ? (y - p.cy) / f : 0;
  Ray r;
  r.persp = p.persp;
  r.near = p.near;
  r.forward = forward;
  if (p.persp) {
    r.origin = gkd::of(v->eye);
    r.dir = gkd::add(forward, gkd::add(gkd::mul(right, u), gkd::mul(down, w)));
    r.targetDepth = gkd::dot(forward, gkd::sub(gkd::of(v->target), r.origin));
  } else {
    r.origin = gkd::add(gkd::of(v->target), gkd::add(gkd::mul(right, u), gkd::mul(down, w)));
    r.dir = forward;
    r.targetDepth = 0;
  }
  return r;
}

V3 at(const Ray& r, double t) { return gkd::add(r.origin, gkd::mul(r.dir, t)); }

bool fitsFloat(V3 p) {
  return std::fabs(p.x) <= FLT_MAX && std::fabs(p.y) <= FLT_MAX && std::fabs(p.z) <= FLT_MAX;
}

// The point under the pixel at the target's depth, moved onto the plane
// coordinate[axis] = value.
bool fallback(const Ray& r, int axis, double value, POINT3D* out) {
  V3 q = at(r, r.targetDepth);
  gkd::set(&q, axis, value);
  *out = fitsFloat(q) ? gkd::pt(q) : POINT3D{0, 0, 0};
  return false;
}

bool onAxisPlane(double x, double y, int axis, double value, POINT3D* out) {
  if (!out) return false;
  Ray r = rayOf(x, y);
  double d = gkd::get(r.dir, axis);
  if (!(std::fabs(d) > 1e-12) || !std::isfinite(value)) return fallback(r, axis, value, out);
  double t = (value - gkd::get(r.origin, axis)) / d;
  if (r.persp && !(t >= r.near)) return fallback(r, axis, value, out);
  V3 q = at(r, t);
  if (!fitsFloat(q)) return fallback(r, axis, value, out);
  gkd::set(&q, axis, value);
  *out = gkd::pt(q);
  return true;
}

}  // namespace

bool Inverse_pt3d(double x, double y, POINT3D reference, POINT3D* out) {
  if (!out) return false;
  Ray r = rayOf(x, y);
  // The reference's depth: along the forward direction from the eye in
  // perspective, along the forward axis from the target's plane otherwise.
  double t = gkd::dot(r.forward, gkd::sub(gkd::of(reference), r.origin));
  bool ok = (!r.persp || t >= r.near) && fitsFloat(at(r, t));
  V3 q = at(r, ok ? t : r.targetDepth);
  *out = fitsFloat(q) ? gkd::pt(q) : POINT3D{0, 0, 0};
  return ok;
}

bool Inverse_ptX(double x, double y, double value, POINT3D* out) { return onAxisPlane(x, y, 0, value, out); }
bool Inverse_ptY(double x, double y, double value, POINT3D* out) { return onAxisPlane(x, y, 1, value, out); }
bool Inverse_ptZ(double x, double y, double value, POINT3D* out) { return onAxisPlane(x, y, 2, value, out); }

bool Inverse_pt_plane(double x, double y, POINT3D planePoint, int plane, POINT3D* out) {
  if (!out) return false;
  switch (std::abs(plane)) {
    case 4: return Inverse_ptZ(x, y, planePoint.z, out);
    case 5: return Inverse_ptY(x, y, planePoint.y, out);
    case 6: return Inverse_ptX(x, y, planePoint.x, out);
    default: *out = planePoint; return false;
  }
}
