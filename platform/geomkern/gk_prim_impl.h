// gk_prim_impl.h -- what the facet and NURBS primitive builders share
// (private to geomkern: nothing outside the kernel includes it).
#ifndef GEOMKERN_GK_PRIM_IMPL_H
#define GEOMKERN_GK_PRIM_IMPL_H

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "geomkern/gk_dvec.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_shape_impl.h"

namespace gkprim {

constexpr const char* kNotFinite = "A shape's size must be a finite number.";
constexpr const char* kTooMany = "Too many points for one shape.";

inline bool finiteFloat(double v) { return std::fabs(v) <= FLT_MAX; }  // false for NaN too

inline bool finitePoint(gkd::V3 p) { return finiteFloat(p.x) && finiteFloat(p.y) && finiteFloat(p.z); }

inline bool refuse(const char* text) {
  errSetStrError(text);
  return false;
}

inline GEN3D* refused(const char* text) {
  errSetStrError(text);
  return nullptr;
}

// Every coordinate of the shape's extreme points fits a float.
inline bool checkExtent(gkd::V3 a, gkd::V3 b) { return finitePoint(a) && finitePoint(b) ? true : refuse(kNotFinite); }

// The horizontal, vertical and depth axes of a working plane (the
// getCurWorkingCoords order: x y z for 4, x z y for 5, z y x for 6).
inline bool workingAxes(int plane, int* h, int* v, int* d) {
  static const int axes[3][3] = {{0, 1, 2}, {0, 2, 1}, {2, 1, 0}};
  if (plane < 4 || plane > 6) return refuse("Unknown working plane.");
  *h = axes[plane - 4][0], *v = axes[plane - 4][1], *d = axes[plane - 4][2];
  return true;
}

inline gkd::V3 axis(int i) {
  gkd::V3 e{0, 0, 0};
  gkd::set(&e, i, 1.0);
  return e;
}

}  // namespace gkprim

#endif
