// gk_prim_light.cpp -- new lights and cameras, placed in the current view, and
// the wire symbols the view draws for them.
#include <cmath>
#include <vector>

#include "geomkern/gk_dvec.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_prim_impl.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_shape_impl.h"
#include "geomkern/gk_vec.h"
#include "geomkern/gk_view.h"
#include "geomkern/gk_view_impl.h"

using gkd::V3;

namespace {

// The renderer's default cone: 0.6 wide at unit distance.
constexpr double kConeHalfWidth = 0.3;

// The aperture point of a light at from aimed at aim: on the horizontal
// through the aim perpendicular to the line, at halfWidth times the
// distance (along x when the line is vertical).
POINT3D aperturePoint(V3 from, V3 aim, double halfWidth) {
  const V3 line = gkd::sub(aim, from);
  V3 across = gkd::unit(V3{-line.z, 0, line.x});
  if (gkd::len(across) == 0) across = {1, 0, 0};
  return gkd::pt(gkd::add(aim, gkd::mul(across, halfWidth * gkd::len(line))));
}

}  // namespace

GEN3D* New_SPOT3D(int32_t type) {
  if (type < GK_LIGHT_DEFAULT || type > GK_LIGHT_FLOOD) {
    errSetStrError("Unknown light type.");
    return nullptr;
  }
  const view* v = GET_VIEW();
  const V3 eye = gkd::of(v->eye), target = gkd::of(v->target);
  const double distance = gkd::len(gkd::sub(eye, target));
  const V3 position = gkd::add(gkd::mul(gkd::add(eye, target), 0.5), V3{0, distance / 4, 0});

  GEN3D* s = Init_GEN3D(GK_KIND_LIGHT | GK_ST_SHOWN, nullptr);
  SPOT3D& l = s->light;
  l.position = gkd::pt(position);
  l.aim = v->target;
  l.aperture = aperturePoint(position, target, kConeHalfWidth);
  l.type = type == GK_LIGHT_DEFAULT ? GK_LIGHT_BULB : type;
  l.quality = 5;
  l.intensity = 1.0f;
  l.colour[0] = l.colour[1] = l.colour[2] = 1.0f;
  l.shadow = 1;
  s->refPoint = l.position;
  Update_Box_GEN3D(s);
  return s;
}

GEN3D* New_CAMERA3D(void) {
  const view* v = GET_VIEW();
  V3 right, down, forward;
  gkViewScreenAxes(v, &right, &down, &forward);
  double halfField = 0.5 * v->angle * gkd::len(gkd::sub(gkd::of(v->eye), gkd::of(v->target)));
  // A view whose angle was written without Init_view gets a camera of no
  // cone rather than an aperture point that is not a number.
  if (!(halfField >= 0) || !std::isfinite(halfField)) halfField = 0;

  GEN3D* s = Init_GEN3D(GK_KIND_CAMERA | GK_ST_SHOWN, nullptr);
  CAMERA3D& c = s->camera;
  c.position = v->eye;
  c.aim = v->target;
  c.aperture = gkd::pt(gkd::add(gkd::of(v->target), gkd::mul(right, halfField)));
  s->refPoint = c.position;
  Update_Box_GEN3D(s);
  return s;
}

// ---- Symbols ---------------------------------------------------------------------

namespace {

// A symbol as it is put together: points and pairs of point numbers.
struct Wire {
  std::vector<V3> points;
  std::vector<int32_t> edges;
  int32_t add(V3 p) {
    points.push_back(p);
    return int32_t(points.size()) - 1;
  }
  void join(int32_t a, int32_t b) {
    edges.push_back(a);
    edges.push_back(b);
  }
};

// The frame of a light's or camera's line: its length d (1 when the ends
// meet), forward along it, and right (horizontal) and up square to it, as a
// view that looked along it would have them.
struct LineFrame {
  double d;
  V3 forward, right, up;
};

LineFrame lineFrame(V3 from, V3 aim) {
  LineFrame f;
  const V3 line = gkd::sub(aim, from);
  f.d = gkd::len(line);
  f.forward = f.d > 0 ? gkd::mul(line, 1 / f.d) : V3{0, 0, -1};
  if (!(f.d > 0)) f.d = 1;
  f.right = gkd::unit(V3{-f.forward.z, 0, f.forward.x});
  if (gkd::len(f.right) == 0) f.right = {1, 0, 0};
  f.up = gkd::cross(f.right, f.forward);
  return f;
}

// The distance of p from the line through aim along the unit vector dir.
double offLine(V3 p, V3 aim, V3 dir) {
  const V3 d = gkd::sub(p, aim);
  return gkd::len(gkd::sub(d, gkd::mul(dir, gkd::dot(d, dir))));
}

GEN3D* makeWire(const GEN3D* from, const Wire& w, POINT3D position) {
  GEN3D* s = Init_GEN3D(GK_KIND_WIRE | GK_ST_SHOWN, from);
  REP3D& r = s->rep;
  const size_t n = w.points.size(), e = w.edges.size() / 2;
  r.points = static_cast<POINT3D*>(gkOwnedAlloc(s, n, sizeof(POINT3D)));
  for (size_t i = 0; i < n; i++) r.points[i] = gkd::pt(w.points[i]);
  r.nPoints = int32_t(n);
  r.edges = static_cast<int32_t*>(gkOwnedAlloc(s, e, 2 * sizeof(int32_t)));
  for (size_t i = 0; i < 2 * e; i++) r.edges[i] = w.edges[i];
  r.nEdges = int32_t(e);
  s->refPoint = position;
  Update_Box_GEN3D(s);
  return s;
}

bool finiteHandles(POINT3D a, POINT3D b, POINT3D c) {
  if (gkprim::finitePoint(gkd::of(a)) && gkprim::finitePoint(gkd::of(b)) && gkprim::finitePoint(gkd::of(c)))
    return true;
  return gkprim::refuse(gkprim::kNotFinite);
}

}  // namespace

GEN3D* Get_spot_REP3D(const GEN3D* light) {
  if (!light || !(light->status & GK_KIND_LIGHT)) return gkprim::refused("Not a light.");
  const SPOT3D& l = light->light;
  if (!finiteHandles(l.position, l.aim, l.aperture)) return nullptr;
  const V3 p = gkd::of(l.position), aim = gkd::of(l.aim);
  const LineFrame f = lineFrame(p, aim);
  Wire w;
  const int32_t centre = w.add(p);
  for (int axis = 0; axis < 3; axis++) {
    const V3 arm = gkd::mul(gkprim::axis(axis), f.d / 10);
    w.join(w.add(gkd::sub(p, arm)), w.add(gkd::add(p, arm)));
  }
  if (l.type == GK_LIGHT_SUN) w.join(centre, w.add(aim));
  if (l.type == GK_LIGHT_SPOT || l.type == GK_LIGHT_FLOOD) {
    const double radius = offLine(gkd::of(l.aperture), aim, f.forward);
    const int32_t first = int32_t(w.points.size());
    for (int k = 0; k < 8; k++) {
      const double a = GK_2PI * k / 8;
      const V3 dir = gkd::add(gkd::mul(f.right, std::cos(a)), gkd::mul(f.up, std::sin(a)));
      w.add(gkd::add(aim, gkd::mul(dir, radius)));
    }
    for (int k = 0; k < 8; k++) w.join(first + k, first + (k + 1) % 8);
    for (int k = 0; k < 8; k += 2) w.join(centre, first + k);
  }
  return makeWire(light, w, l.position);
}

GEN3D* Get_camera_REP3D(const GEN3D* camera) {
  if (!camera || !(camera->status & GK_KIND_CAMERA)) return gkprim::refused("Not a camera.");
  const CAMERA3D& c = camera->camera;
  if (!finiteHandles(c.position, c.aim, c.aperture)) return nullptr;
  const V3 p = gkd::of(c.position), aim = gkd::of(c.aim);
  const LineFrame f = lineFrame(p, aim);
  double half = offLine(gkd::of(c.aperture), aim, f.forward);
  if (!(half > 0)) half = f.d / 4;
  const V3 across = gkd::mul(f.right, half), high = gkd::mul(f.up, 0.75 * half);
  Wire w;
  const int32_t apex = w.add(p);
  w.add(gkd::add(gkd::sub(aim, across), high));
  w.add(gkd::add(gkd::add(aim, across), high));
  w.add(gkd::sub(gkd::add(aim, across), high));
  w.add(gkd::sub(gkd::sub(aim, across), high));
  for (int32_t k = 1; k <= 4; k++) w.join(apex, k);
  for (int32_t k = 1; k <= 4; k++) w.join(k, k % 4 + 1);
  // The triangle stands on the top side's middle third.
  const V3 top = gkd::add(aim, gkd::mul(high, 1.1));
  const int32_t a = w.add(gkd::sub(top, gkd::mul(across, 0.3)));
  const int32_t b = w.add(gkd::add(top, gkd::mul(across, 0.3)));
  const int32_t t = w.add(gkd::add(aim, gkd::mul(high, 1.5)));
  w.join(a, b);
  w.join(b, t);
  w.join(t, a);
  return makeWire(camera, w, c.position);
}
