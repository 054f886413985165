// gk_vec_plane.cpp -- points in the working plane, lines and planes, the
// small dense solve and homogeneous points.
#include <cfloat>
#include <cmath>
#include <utility>

#include "geomkern/gk_dvec.h"
#include "geomkern/gk_vec.h"

using gkd::V3;

namespace {

// The unit normal the working plane faces: its normal axis, negated when the
// front flag is clear. Zero for an unknown plane code.
V3 frontNormal(int plane, int front) {
  int c;
  V3 n{0, 0, 0};
  if (gkPlaneAxes(plane, nullptr, nullptr, &c)) gkd::set(&n, c, front ? 1.0 : -1.0);
  return n;
}

// v without its part along the unit vector n.
V3 dropAlong(V3 v, V3 n) { return gkd::sub(v, gkd::mul(n, gkd::dot(v, n))); }

bool fitsFloat(V3 v) {
  return std::fabs(v.x) <= FLT_MAX && std::fabs(v.y) <= FLT_MAX && std::fabs(v.z) <= FLT_MAX;
}

}  // namespace

// ---- Points in the working plane ----------------------------------------------

POINT3D BissecteurPOINT3D(POINT3D p0, POINT3D p1, int plane, int front) {
  V3 a = gkd::of(p0), b = gkd::of(p1);
  V3 m = gkd::mul(gkd::add(a, b), 0.5);
  V3 n = frontNormal(plane, front);
  // h x n is h turned a quarter clockwise seen from the front, which puts
  // the point on the counter-clockwise half circle from p0 to p1.
  V3 h = gkd::mul(gkd::sub(b, a), 0.5);
  return gkd::pt(gkd::add(m, gkd::cross(h, n)));
}

POINT3D Centre_2points_rad(POINT3D p0, POINT3D p2, double radius, POINT3D side) {
  V3 a = gkd::of(p0), b = gkd::of(p2);
  V3 m = gkd::mul(gkd::add(a, b), 0.5);
  V3 chord = gkd::unit(gkd::sub(b, a));
  double half = 0.5 * gkd::len(gkd::sub(b, a));
  double r = std::fabs(radius);
  V3 toSide = gkd::sub(gkd::of(side), m);
  V3 away = gkd::unit(gkd::sub(toSide, gkd::mul(chord, gkd::dot(toSide, chord))));
  if (!(r >= half) || gkd::len(away) == 0) return gkd::pt(m);
  return gkd::pt(gkd::add(m, gkd::mul(away, std::sqrt(r * r - half * half))));
}

POINT3D pointOnSeg(POINT3D from, POINT3D towards, double distance, int plane, int front) {
  V3 o = gkd::of(from);
  V3 n = frontNormal(plane, 1);
  V3 d = gkd::unit(dropAlong(gkd::sub(gkd::of(towards), o), n));
  if (gkd::len(d) == 0) {
    int b;
    d = {0, 0, 0};
    gkd::set(&d, gkPlaneAxes(plane, nullptr, &b, nullptr) ? b : 1, 1.0);
  }
  return gkd::pt(gkd::add(o, gkd::mul(d, distance)));
}

// ---- Lines and planes ----------------------------------------------------------

void OrthoProjOnLine(POINT3D p, POINT3D a, POINT3D b, POINT3D* out) {
  if (!out) return;
  V3 o = gkd::of(a);
  V3 d = gkd::sub(gkd::of(b), o);
  double dd = gkd::dot(d, d);
  if (!(dd > 0)) {
    *out = a;
    return;
  }
  double t = gkd::dot(gkd::sub(gkd::of(p), o), d) / dd;
  *out = gkd::pt(gkd::add(o, gkd::mul(d, t)));
}

bool Intersect_droite_plan(POINT3D point, POINT3D direction, POINT3D planePoint,
                           POINT3D planeNormal, POINT3D* out) {
  V3 p = gkd::of(point), d = gkd::of(direction), n = gkd::of(planeNormal);
  double dn = gkd::dot(d, n);
  // Below this sine the meeting point lies further than floats can place it.
  if (!(std::fabs(dn) > 1e-7 * gkd::len(d) * gkd::len(n))) return false;
  double t = gkd::dot(gkd::sub(gkd::of(planePoint), p), n) / dn;
  V3 r = gkd::add(p, gkd::mul(d, t));
  if (!fitsFloat(r)) return false;
  if (out) *out = gkd::pt(r);
  return true;
}

bool Intersect_arete_plan(POINT3D a, POINT3D b, POINT3D normal, double offset, POINT3D* out) {
  V3 pa = gkd::of(a), pb = gkd::of(b), n = gkd::of(normal);
  double sa = gkd::dot(n, pa) - offset, sb = gkd::dot(n, pb) - offset;
  if (!(sa <= 0 || sb <= 0) || !(sa >= 0 || sb >= 0)) return false;  // one side, or NaN
  if (out) {
    double t = sa == sb ? 0.0 : sa / (sa - sb);
    *out = gkd::pt(gkd::add(pa, gkd::mul(gkd::sub(pb, pa), t)));
  }
  return true;
}

bool Make_equation_plan(POINT3D p0, POINT3D p1, POINT3D p2, POINT3D* normal, float* offset) {
  POINT3D n = Produit_vect(Sub3D(p1, p0), Sub3D(p2, p0));
  bool ok = !(n.x == 0 && n.y == 0 && n.z == 0);
  if (normal) *normal = n;
  if (offset) *offset = ok ? float(Scalaire_POINTS3D(n, p0)) : 0.0f;
  return ok;
}

int Determine_plan_plus_perp(POINT3D a, POINT3D apex, POINT3D b) {
  V3 o = gkd::of(apex);
  V3 u = gkd::sub(gkd::of(a), o), v = gkd::sub(gkd::of(b), o);
  V3 n = gkd::cross(u, v);
  if (!(gkd::len(n) > 1e-6 * gkd::len(u) * gkd::len(v))) {
    // Collinear: the axis plane the line lies nearest to, the one whose
    // normal axis has the smallest part of the line's direction.
    V3 d = gkd::len(u) >= gkd::len(v) ? u : v;
    double x = std::fabs(d.x), y = std::fabs(d.y), z = std::fabs(d.z);
    if (!(x > 0 || y > 0 || z > 0)) return 4;
    return z <= y && z <= x ? 4 : y <= x ? 5 : 6;
  }
  double x = std::fabs(n.x), y = std::fabs(n.y), z = std::fabs(n.z);
  // The turn's sense in each plane's (a, b) coordinates: n.z in (x, y),
  // -n.y in (x, z), n.x in (y, z).
  if (z >= y && z >= x) return n.z > 0 ? 4 : -4;
  if (y >= x) return -n.y > 0 ? 5 : -5;
  return n.x > 0 ? 6 : -6;
}

// ---- Small dense systems ---------------------------------------------------------

bool Triangularise_matrice(double* matrix, double* rhs, int n) {
  if (!matrix || !rhs || n < 1) return false;
  auto at = [&](int r, int c) -> double& { return matrix[size_t(r) * n + c]; };
  double largest = 0;
  for (size_t i = 0; i < size_t(n) * size_t(n); ++i) {
    if (!std::isfinite(matrix[i])) return false;
    largest = std::fmax(largest, std::fabs(matrix[i]));
  }
  double tiny = 1e-12 * largest;
  for (int k = 0; k < n; ++k) {
    int p = k;
    for (int r = k + 1; r < n; ++r)
      if (std::fabs(at(r, k)) > std::fabs(at(p, k))) p = r;
    if (!(std::fabs(at(p, k)) > tiny)) return false;
    if (p != k) {
      for (int c = k; c < n; ++c) std::swap(at(p, c), at(k, c));
      std::swap(rhs[p], rhs[k]);
    }
    for (int r = k + 1; r < n; ++r) {
      double f = at(r, k) / at(k, k);
      if (f == 0) continue;
      at(r, k) = 0;
      for (int c = k + 1; c < n; ++c) at(r, c) -= f * at(k, c);
      rhs[r] -= f * rhs[k];
    }
  }
  return true;
}

bool Resoud_matrice(const double* matrix, double* rhs, int n) {
  if (!matrix || !rhs || n < 1) return false;
  for (int r = n - 1; r >= 0; --r) {
    double diag = matrix[size_t(r) * n + r];
    if (diag == 0 || !std::isfinite(diag)) return false;
    double s = rhs[r];
    for (int c = r + 1; c < n; ++c) s -= matrix[size_t(r) * n + c] * rhs[c];
    rhs[r] = s / diag;
  }
  return true;
}

// ---- Homogeneous points ------------------------------------------------------------

void POINT4D_To_POINT3D(POINT4D p, POINT3D* out, float* weight) {
  if (out) {
    if (p.w == 0) {
      *out = {p.x, p.y, p.z};
    } else {
      double k = 1.0 / p.w;
      *out = {float(p.x * k), float(p.y * k), float(p.z * k)};
    }
  }
  if (weight) *weight = p.w;
}
