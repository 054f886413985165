// gk_nurbs_eval.cpp -- exact evaluation of NURBS curves and patches, and the
// span and multiplicity of knots.
//
// A point is the triangular (de Boor) scheme run on the degree + 1
// homogeneous control points (w x, w y, w z, w) of its span, in double, then
// divided by its weight and rounded to float once. With the parameter kept
// inside its span every step is a convex blend, so a patch point is the same
// scheme across V for each of the degreeU + 1 rows of its span, then once
// across U.
#include <algorithm>
#include <cfloat>

#include "geomkern/gk_mem.h"
#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_nurbs_impl.h"
#include "geomkern/gk_shape_impl.h"

namespace {

using H = GkHPoint;

inline H weighted(POINT3D p, double w) { return {p.x * w, p.y * w, p.z * w, w}; }

// The result lies in the hull of float control points; the clamp only keeps
// a rounding at float's very edge from leaving float's range.
inline float toFloat(double v) { return v > FLT_MAX ? FLT_MAX : v < -FLT_MAX ? -FLT_MAX : float(v); }

inline POINT3D cartesian(H h) {
  if (h.w == 0) return {toFloat(h.x), toFloat(h.y), toFloat(h.z)};
  return {toFloat(h.x / h.w), toFloat(h.y / h.w), toFloat(h.z / h.w)};
}

// One direction the evaluators can use: its degree in range, at least one
// span, and the knot count rule.
inline bool usableDirection(int32_t degree, int32_t n, int32_t nKnots) {
  return degree >= GK_NURBS_MIN_DEGREE && degree <= GK_NURBS_MAX_DEGREE && n > degree &&
         int64_t(nKnots) == int64_t(n) + degree + 1;
}

inline int32_t nearestSpan(int32_t span, int32_t degree, int32_t n) { return std::clamp(span, degree, n - 1); }

// t inside [lo, hi]; a NaN becomes lo.
inline double insideSpan(double t, double lo, double hi) { return !(t >= lo) ? lo : t > hi ? hi : t; }

// The point at t of span s of degree d, from p[0 .. d], the homogeneous
// control points s - d .. s (overwritten). A zero-length knot interval
// (a knot repeated past the degree) blends nothing in.
H deBoor(H* p, const double* k, int32_t s, int32_t d, double t) {
  for (int32_t r = 1; r <= d; r++) {
    for (int32_t j = d; j >= r; j--) {
      const int32_t i = s - d + j;
      const double den = k[i + d + 1 - r] - k[i];
      const double a = den > 0 ? (t - k[i]) / den : 0.0;
      const double b = 1.0 - a;
      p[j] = {b * p[j - 1].x + a * p[j].x, b * p[j - 1].y + a * p[j].y, b * p[j - 1].z + a * p[j].z,
              b * p[j - 1].w + a * p[j].w};
    }
  }
  return p[d];
}

bool usablePatch(const Patch_NURBS* p) {
  if (!p || !usableDirection(p->degreeU, p->rows, p->nKnotsU) || !usableDirection(p->degreeV, p->cols, p->nKnotsV)) {
    return false;
  }
  const int32_t points = gkPatchPoints(p);
  return points > 0 && gkHolds(p->knotsU, p->nKnotsU, sizeof(double)) &&
         gkHolds(p->knotsV, p->nKnotsV, sizeof(double)) && gkHolds(p->weights, points, sizeof(double)) &&
         gkHolds(p->control, points, sizeof(POINT3D));
}

}  // namespace

bool gkCurveUsable(const NURBS* c) {
  return c && usableDirection(c->degree, c->nControl, c->nKnots) && gkHolds(c->knots, c->nKnots, sizeof(double)) &&
         gkHolds(c->weights, c->nControl, sizeof(double)) && gkHolds(c->control, c->nControl, sizeof(POINT3D));
}

GkHPoint gkCurvePointH(const NURBS* curve, int32_t span, double t) {
  if (!gkCurveUsable(curve)) return {0, 0, 0, 0};
  const int32_t d = curve->degree;
  const int32_t s = nearestSpan(span, d, curve->nControl);
  const double* k = curve->knots;
  H p[GK_NURBS_MAX_DEGREE + 1];
  for (int32_t j = 0; j <= d; j++) p[j] = weighted(curve->control[s - d + j], curve->weights[s - d + j]);
  return deBoor(p, k, s, d, insideSpan(t, k[s], k[s + 1]));
}

POINT3D Calcul_Point_Segment_NURBS(const NURBS* curve, int32_t span, double t) {
  return cartesian(gkCurvePointH(curve, span, t));
}

POINT3D Calcul_Point_Patch_NURBS(const Patch_NURBS* patch, int32_t uSpan, int32_t vSpan, double u, double v) {
  if (!usablePatch(patch)) return {0, 0, 0};
  const int32_t du = patch->degreeU, dv = patch->degreeV, cols = patch->cols;
  const int32_t su = nearestSpan(uSpan, du, patch->rows);
  const int32_t sv = nearestSpan(vSpan, dv, cols);
  const double* ku = patch->knotsU;
  const double* kv = patch->knotsV;
  u = insideSpan(u, ku[su], ku[su + 1]);
  v = insideSpan(v, kv[sv], kv[sv + 1]);
  H across[GK_NURBS_MAX_DEGREE + 1];
  H row[GK_NURBS_MAX_DEGREE + 1];
  for (int32_t a = 0; a <= du; a++) {
    const int32_t first = (su - du + a) * cols + sv - dv;
    for (int32_t b = 0; b <= dv; b++) row[b] = weighted(patch->control[first + b], patch->weights[first + b]);
    across[a] = deBoor(row, kv, sv, dv, v);
  }
  return cartesian(deBoor(across, ku, su, du, u));
}

void gkPatchGrid(const Patch_NURBS* patch, const GkSample* u, int32_t nu, const GkSample* v, int32_t nv,
                 POINT3D* out) {
  if (!usablePatch(patch)) {
    std::fill(out, out + size_t(nu) * size_t(nv), POINT3D{0, 0, 0});
    return;
  }
  const int32_t du = patch->degreeU, dv = patch->degreeV, rows = patch->rows, cols = patch->cols;
  const double* ku = patch->knotsU;
  const double* kv = patch->knotsV;
  // The same steps as Calcul_Point_Patch_NURBS in the same order: every row
  // blended across V at the sample, then the rows of each U sample's span
  // blended across U.
  H* across = static_cast<H*>(Alloc(size_t(rows), sizeof(H)));
  H row[GK_NURBS_MAX_DEGREE + 1];
  H blend[GK_NURBS_MAX_DEGREE + 1];
  for (int32_t j = 0; j < nv; j++) {
    const int32_t sv = nearestSpan(v[j].span, dv, cols);
    const double tv = insideSpan(v[j].t, kv[sv], kv[sv + 1]);
    for (int32_t a = 0; a < rows; a++) {
      const int32_t first = a * cols + sv - dv;
      for (int32_t b = 0; b <= dv; b++) row[b] = weighted(patch->control[first + b], patch->weights[first + b]);
      across[a] = deBoor(row, kv, sv, dv, tv);
    }
    for (int32_t i = 0; i < nu; i++) {
      const int32_t su = nearestSpan(u[i].span, du, rows);
      std::copy(across + su - du, across + su + 1, blend);
      const double t = insideSpan(u[i].t, ku[su], ku[su + 1]);
      out[size_t(i) * size_t(nv) + size_t(j)] = cartesian(deBoor(blend, ku, su, du, t));
    }
  }
  Free(across);
}

int32_t Indice_Segment(const double* knots, int32_t nKnots, int32_t degree, double value) {
  if (!knots || degree < GK_NURBS_MIN_DEGREE || degree > GK_NURBS_MAX_DEGREE || nKnots < 2 * degree + 2) return -1;
  const int32_t n = nKnots - degree - 1;  // spans degree .. n - 1
  const double* k = knots;
  if (value >= k[n]) {
    for (int32_t s = n - 1; s >= degree; s--) {
      if (k[s] < k[s + 1]) return s;
    }
    return degree;
  }
  if (!(value >= k[degree])) return degree;  // below the first span, or NaN
  // k[lo] <= value < k[hi] throughout.
  int32_t lo = degree, hi = n;
  while (hi - lo > 1) {
    const int32_t mid = lo + (hi - lo) / 2;
    if (k[mid] <= value) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo;
}

int32_t Multiplicite_Noeud(const double* knots, int32_t nKnots, int32_t index) {
  if (!knots || index < 0 || index >= nKnots) return 0;
  const double knot = knots[index];
  int32_t lo = index, hi = index;
  while (lo > 0 && knots[lo - 1] == knot) lo--;
  while (hi < nKnots - 1 && knots[hi + 1] == knot) hi++;
  return hi - lo + 1;
}
