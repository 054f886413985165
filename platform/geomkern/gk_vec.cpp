// gk_vec.cpp -- vector arithmetic, angles, turns and equality of points.
#include "geomkern/gk_vec.h"

#include <cmath>

#include "geomkern/gk_dvec.h"

using gkd::V3;

// ---- Arithmetic ------------------------------------------------------------

POINT3D Add3D(POINT3D a, POINT3D b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

void AddSelf3D(POINT3D* a, POINT3D b) {
  if (a) *a = Add3D(*a, b);
}

POINT3D Sub3D(POINT3D a, POINT3D b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

void SubSelf3D(POINT3D* a, POINT3D b) {
  if (a) *a = Sub3D(*a, b);
}

POINT3D Mul3D(POINT3D a, double k) { return gkd::pt(gkd::mul(gkd::of(a), k)); }

void MulSelf3D(POINT3D* a, double k) {
  if (a) *a = Mul3D(*a, k);
}

POINT3D Neg3D(POINT3D a) { return {-a.x, -a.y, -a.z}; }

POINT3D MiddlePOINT3D(POINT3D a, POINT3D b) {
  return gkd::pt(gkd::mul(gkd::add(gkd::of(a), gkd::of(b)), 0.5));
}

double Distance3D(POINT3D a, POINT3D b) { return gkd::len(gkd::sub(gkd::of(a), gkd::of(b))); }

double Distance2D(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}

double Distance2D_ABS(double x1, double y1, double x2, double y2) {
  return std::fabs(x2 - x1) + std::fabs(y2 - y1);
}

double Norme_POINT3D(POINT3D a) { return gkd::len(gkd::of(a)); }

POINT3D Normalize_POINT3D(POINT3D a) { return gkd::pt(gkd::unit(gkd::of(a))); }

POINT3D Vecteur_norme3D(POINT3D a) { return Normalize_POINT3D(a); }

double Scalaire_POINTS3D(POINT3D a, POINT3D b) { return gkd::dot(gkd::of(a), gkd::of(b)); }

POINT3D Produit_vect(POINT3D a, POINT3D b) {
  V3 u = gkd::of(a), v = gkd::of(b);
  V3 c = gkd::cross(u, v);
  // Float inputs carry about 1e-7 of relative noise, so a smaller sine is a
  // direction made of rounding, not a normal.
  if (!(gkd::len(c) > 1e-6 * gkd::len(u) * gkd::len(v))) return {0, 0, 0};
  return gkd::pt(gkd::unit(c));
}

POINT3D ProduitVectorielTriangle(POINT3D o, POINT3D a, POINT3D b) {
  V3 d = gkd::of(o);
  return gkd::pt(gkd::cross(gkd::sub(gkd::of(a), d), gkd::sub(gkd::of(b), d)));
}

double ProduitMixte(POINT3D a, POINT3D b, POINT3D c) {
  return gkd::dot(gkd::of(a), gkd::cross(gkd::of(b), gkd::of(c)));
}

// ---- Angles and turns -------------------------------------------------------

bool gkPlaneAxes(int plane, int* a, int* b, int* c) {
  static const int kAxes[3][3] = {{0, 1, 2}, {0, 2, 1}, {1, 2, 0}};
  if (plane < 4 || plane > 6) return false;
  const int* t = kAxes[plane - 4];
  if (a) *a = t[0];
  if (b) *b = t[1];
  if (c) *c = t[2];
  return true;
}

namespace {

// The plane code whose (a, b) axes a turn about this axis code works in.
int planeOfAxis(int axis) { return axis == 3 ? 4 : axis == 2 ? 5 : axis == 1 ? 6 : 0; }

// Offsets (da, db) turned in the kernel's sense.
void turn(double* da, double* db, double s, double c) {
  double a = *da, b = *db;
  *da = a * c + b * s;
  *db = b * c - a * s;
}

}  // namespace

double RAngle(POINT3D u, POINT3D v) {
  V3 a = gkd::of(u), b = gkd::of(v);
  // atan2 of sine and cosine stays accurate near 0 and pi, where acos of a
  // rounded cosine does not, and cannot leave [0, pi].
  double r = std::atan2(gkd::len(gkd::cross(a, b)), gkd::dot(a, b));
  return std::isfinite(r) ? r : 0.0;
}

double Angle_2D(POINT3D u, POINT3D v, int plane) {
  int ia, ib;
  if (!gkPlaneAxes(plane, &ia, &ib, nullptr)) return 0.0;
  V3 p = gkd::of(u), q = gkd::of(v);
  double ua = gkd::get(p, ia), ub = gkd::get(p, ib);
  double va = gkd::get(q, ia), vb = gkd::get(q, ib);
  if ((ua == 0 && ub == 0) || (va == 0 && vb == 0)) return 0.0;
  double r = std::atan2(vb, va) - std::atan2(ub, ua);
  if (r < 0) r += GK_2PI;
  // A tiny negative difference rounds up to 2 pi itself; that angle is 0.
  if (!(r < GK_2PI)) r = 0.0;
  return r;
}

POINT3D Vect_angle_2D(POINT3D v, double angle, int plane) {
  int ia, ib;
  if (!gkPlaneAxes(plane, &ia, &ib, nullptr)) return v;
  V3 p = gkd::of(v);
  double a = gkd::get(p, ia), b = gkd::get(p, ib);
  turn(&a, &b, std::sin(angle), std::cos(angle));
  gkd::set(&p, ia, a);
  gkd::set(&p, ib, b);
  return gkd::pt(p);
}

double Satan2(double y, double x) {
  if (y == 0 && x == 0) return 0.0;
  double r = std::atan2(y, x);
  // atan2 answers -pi for y = -0 with x < 0; the range is (-pi, pi].
  return r <= -GK_PI ? GK_PI : r;
}

POINT3D gkRotatePoint(POINT3D p, POINT3D centre, double sinA, double cosA, int axis) {
  int ia, ib;
  if (!gkPlaneAxes(planeOfAxis(axis), &ia, &ib, nullptr)) return p;
  V3 q = gkd::of(p), c = gkd::of(centre);
  double a = gkd::get(q, ia) - gkd::get(c, ia);
  double b = gkd::get(q, ib) - gkd::get(c, ib);
  turn(&a, &b, sinA, cosA);
  gkd::set(&q, ia, gkd::get(c, ia) + a);
  gkd::set(&q, ib, gkd::get(c, ib) + b);
  return gkd::pt(q);
}

// ---- Equality ---------------------------------------------------------------

bool Egal_POINT3D_xx(POINT3D a, POINT3D b, double tolerance) {
  // Written so that a NaN coordinate is never equal to anything.
  return std::fabs(double(a.x) - b.x) <= tolerance && std::fabs(double(a.y) - b.y) <= tolerance &&
         std::fabs(double(a.z) - b.z) <= tolerance;
}

bool Egal_POINT3D(POINT3D a, POINT3D b) { return Egal_POINT3D_xx(a, b, GK_TOLERANCE); }
