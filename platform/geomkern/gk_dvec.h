// gk_dvec.h -- double-precision vector helpers private to the kernel's
// geometry files.
//
// Points are stored as floats, but sums, products and lengths are taken in
// double so that a chain of operations rounds once, when the result is stored
// back into a POINT3D. Nothing outside geomkern includes this header.
#ifndef GEOMKERN_GK_DVEC_H
#define GEOMKERN_GK_DVEC_H

#include <cmath>

#include "geomkern/gk_types.h"

namespace gkd {

struct V3 {
  double x, y, z;
};

inline V3 of(POINT3D p) { return {p.x, p.y, p.z}; }
inline POINT3D pt(V3 v) { return {float(v.x), float(v.y), float(v.z)}; }

inline V3 add(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 sub(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 mul(V3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
inline double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V3 cross(V3 a, V3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double len(V3 a) { return std::sqrt(dot(a, a)); }

// a scaled to length 1; the zero vector (and a non-finite one) gives zero.
inline V3 unit(V3 a) {
  double l = len(a);
  if (!(l > 0) || !std::isfinite(l)) return {0, 0, 0};
  return mul(a, 1.0 / l);
}

// Coordinate by index 0 x, 1 y, 2 z.
inline double get(V3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
inline void set(V3* v, int i, double value) {
  if (i == 0) v->x = value;
  else if (i == 1) v->y = value;
  else v->z = value;
}

}  // namespace gkd

#endif
