// gk_plist.cpp -- point lists: moves, scales, turns, plane, centre, limits,
// and the tangents and osculating planes of polylines.
#include "geomkern/gk_plist.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geomkern/gk_dvec.h"
#include "geomkern/gk_mem.h"

using gkd::V3;

namespace {

bool empty(const POINT3D* points, int k) { return !points || k < 1; }

bool isZero(V3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// Neighbour indices of point i of a polyline; an open polyline's ends are
// their own neighbours.
int prevIndex(int i, int count, bool closed) { return i > 0 ? i - 1 : closed ? count - 1 : 0; }
int nextIndex(int i, int count, bool closed) {
  return i < count - 1 ? i + 1 : closed ? 0 : count - 1;
}

// Gives every entry that `valid` leaves unset the nearest set one before it,
// else the first set one after it. False when none is set.
bool fillGaps(std::vector<V3>& v, const std::vector<char>& valid, int count) {
  int first = -1;
  for (int i = 0; i < count && first < 0; ++i)
    if (valid[i]) first = i;
  if (first < 0) return false;
  for (int i = 0; i < first; ++i) v[i] = v[first];
  for (int i = first + 1; i < count; ++i)
    if (!valid[i]) v[i] = v[i - 1];
  return true;
}

POINT3D* toNewArray(const std::vector<V3>& v, int count) {
  POINT3D* out = static_cast<POINT3D*>(Alloc(size_t(count), sizeof(POINT3D)));
  for (int i = 0; i < count; ++i) out[i] = gkd::pt(v[i]);
  return out;
}

// The 3 x 3 rotation that takes the unit vector f onto the unit vector t.
void rotationBetween(V3 f, V3 t, double r[3][3]) {
  V3 v = gkd::cross(f, t);
  double c = gkd::dot(f, t), s2 = gkd::dot(v, v);
  double a[3] = {v.x, v.y, v.z}, k = (1 - c) / s2;
  // Below a sine of 1e-7 the axis v / |v| is mostly rounding: treat the two
  // as the same direction, or as opposite ones turned by a half turn about
  // any axis perpendicular to f (c I + (1 - c) a a^T with c = -1).
  if (s2 < 1e-14) {
    V3 p = c > 0 ? V3{0, 0, 0}
                 : gkd::unit(gkd::cross(f, std::fabs(f.x) < 0.9 ? V3{1, 0, 0} : V3{0, 1, 0}));
    a[0] = p.x, a[1] = p.y, a[2] = p.z;
    c = c > 0 ? 1 : -1;
    k = 2;
    v = {0, 0, 0};
  }
  // Axis and angle: c I + [v]x + (1 - c) / s^2 v v^T.
  double vx[3][3] = {{0, -v.z, v.y}, {v.z, 0, -v.x}, {-v.y, v.x, 0}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r[i][j] = (i == j ? c : 0) + vx[i][j] + k * a[i] * a[j];
}

}  // namespace

void Deplace_liste(POINT3D* points, int k, POINT3D v) {
  if (empty(points, k)) return;
  for (int i = 0; i < k; ++i) points[i] = {points[i].x + v.x, points[i].y + v.y, points[i].z + v.z};
}

void Dilate_liste(POINT3D* points, int k, POINT3D centre, POINT3D factors) {
  if (empty(points, k)) return;
  V3 c = gkd::of(centre), f = gkd::of(factors);
  for (int i = 0; i < k; ++i) {
    V3 d = gkd::sub(gkd::of(points[i]), c);
    points[i] = gkd::pt({c.x + d.x * f.x, c.y + d.y * f.y, c.z + d.z * f.z});
  }
}

void Orienter_liste(POINT3D* points, int k, POINT3D centre, POINT3D from, POINT3D to) {
  V3 f = gkd::unit(gkd::of(from)), t = gkd::unit(gkd::of(to));
  if (empty(points, k) || isZero(f) || isZero(t)) return;
  double r[3][3];
  rotationBetween(f, t, r);
  V3 c = gkd::of(centre);
  for (int i = 0; i < k; ++i) {
    V3 d = gkd::sub(gkd::of(points[i]), c);
    V3 q{r[0][0] * d.x + r[0][1] * d.y + r[0][2] * d.z, r[1][0] * d.x + r[1][1] * d.y + r[1][2] * d.z,
         r[2][0] * d.x + r[2][1] * d.y + r[2][2] * d.z};
    points[i] = gkd::pt(gkd::add(c, q));
  }
}

POINT3D Normale_liste(const POINT3D* points, int k) {
  if (empty(points, k) || k < 3) return {0, 0, 0};
  // Relative to the first point, so large coordinates do not cancel.
  V3 o = gkd::of(points[0]), n{0, 0, 0};
  double reach = 0;
  for (int i = 0; i < k; ++i) {
    V3 p = gkd::sub(gkd::of(points[i]), o), q = gkd::sub(gkd::of(points[(i + 1) % k]), o);
    n = gkd::add(n, gkd::cross(p, q));
    reach = std::max(reach, gkd::len(p));
  }
  // n is twice the area vector; a sliver thinner than 1e-6 of its length is
  // collinear points and rounding.
  if (!(gkd::len(n) > 1e-6 * reach * reach)) return {0, 0, 0};
  return gkd::pt(gkd::unit(n));
}

POINT3D Centre_geometrique_liste(const POINT3D* points, int k) {
  if (empty(points, k)) return {0, 0, 0};
  V3 s{0, 0, 0};
  for (int i = 0; i < k; ++i) s = gkd::add(s, gkd::of(points[i]));
  return gkd::pt(gkd::mul(s, 1.0 / k));
}

void Limites_3D_liste(const POINT3D* points, int k, float limits[6]) {
  if (!limits) return;
  if (empty(points, k)) {
    std::fill(limits, limits + 6, 0.0f);
    return;
  }
  float* l = limits;
  l[0] = l[1] = points[0].x;
  l[2] = l[3] = points[0].y;
  l[4] = l[5] = points[0].z;
  for (int i = 1; i < k; ++i) {
    const POINT3D& p = points[i];
    l[0] = std::min(l[0], p.x), l[1] = std::max(l[1], p.x);
    l[2] = std::min(l[2], p.y), l[3] = std::max(l[3], p.y);
    l[4] = std::min(l[4], p.z), l[5] = std::max(l[5], p.z);
  }
}

POINT3D Direction(POINT3D a, POINT3D b, POINT3D c) {
  V3 u = gkd::unit(gkd::sub(gkd::of(b), gkd::of(a)));
  V3 v = gkd::unit(gkd::sub(gkd::of(c), gkd::of(b)));
  V3 s = gkd::add(u, v);
  // A turn straight back leaves only rounding in the sum.
  if (!(gkd::len(s) > 1e-6)) return {0, 0, 0};
  return gkd::pt(gkd::unit(s));
}

POINT3D* Tangentes(const POINT3D* points, int count, bool closed) {
  if (empty(points, count)) return nullptr;
  std::vector<V3> t(size_t(count), V3{0, 0, 0});
  std::vector<char> valid(size_t(count), 0);
  for (int i = 0; i < count; ++i) {
    V3 p = gkd::of(points[i]);
    V3 prev = gkd::of(points[prevIndex(i, count, closed)]);
    V3 next = gkd::of(points[nextIndex(i, count, closed)]);
    V3 d = gkd::sub(next, prev);
    if (isZero(d)) d = gkd::sub(next, p);
    if (isZero(d)) d = gkd::sub(p, prev);
    t[i] = gkd::unit(d);
    valid[i] = !isZero(t[i]);
  }
  if (!fillGaps(t, valid, count))
    for (int i = 0; i < count; ++i) t[i] = {0, 0, 0};
  return toNewArray(t, count);
}

namespace {

// The normal of a polyline that never bends.
V3 straightNormal(const POINT3D* points, int count) {
  V3 o = gkd::of(points[0]), d{0, 0, 0};
  for (int i = count - 1; i > 0 && isZero(d); --i) d = gkd::unit(gkd::sub(gkd::of(points[i]), o));
  if (isZero(d)) return {0, 0, 1};
  V3 n = gkd::cross(d, {0, 1, 0});
  if (gkd::len(n) < 1e-6) n = gkd::cross(d, {1, 0, 0});
  return gkd::unit(n);
}

}  // namespace

POINT3D* OsculatorPlanes(const POINT3D* points, int count, bool closed) {
  if (empty(points, count)) return nullptr;
  std::vector<V3> n(size_t(count), V3{0, 0, 0});
  std::vector<char> valid(size_t(count), 0);
  V3 last{0, 0, 0};
  for (int i = 0; i < count; ++i) {
    V3 p = gkd::of(points[i]);
    V3 e1 = gkd::sub(p, gkd::of(points[prevIndex(i, count, closed)]));
    V3 e2 = gkd::sub(gkd::of(points[nextIndex(i, count, closed)]), p);
    V3 b = gkd::cross(e1, e2);
    // A bend whose sine is below the point tolerance is taken as straight:
    // at large coordinates float rounding alone reaches that much.
    valid[i] = gkd::len(b) > 1e-4 * gkd::len(e1) * gkd::len(e2);
    n[i] = valid[i] ? gkd::unit(b) : V3{0, 0, 0};
    if (valid[i]) {
      if (gkd::dot(n[i], last) < 0) n[i] = gkd::mul(n[i], -1.0);
      last = n[i];
    }
  }
  if (!fillGaps(n, valid, count)) {
    V3 s = straightNormal(points, count);
    for (int i = 0; i < count; ++i) n[i] = s;
  }
  return toNewArray(n, count);
}
