// gk_nurbs.cpp -- NURBS curve and patch records: birth, copy, free,
// equality, reversal, the validators and moving records between pools.
#include "geomkern/gk_nurbs.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "geomkern/gk_mem.h"
#include "geomkern/gk_nurbs_impl.h"
#include "geomkern/gk_shape_impl.h"

namespace {

int32_t clampDegree(int32_t degree) { return std::clamp(degree, GK_NURBS_MIN_DEGREE, GK_NURBS_MAX_DEGREE); }

// A count the knot count rule can carry: n + degree + 1 stays within the
// kernel's count limit.
int32_t clampCount(int32_t n) { return std::clamp(n, 0, GK_MAX_COUNT - GK_NURBS_MAX_DEGREE - 1); }

template <class T>
T* newArray(size_t count) {
  return static_cast<T*>(Alloc(count, sizeof(T)));
}

double* unitWeights(size_t count) {
  double* w = newArray<double>(count);
  std::fill(w, w + count, 1.0);
  return w;
}

// A copy of count elements of src in the current pool: what src holds of
// them (never reading past its block), the rest zero.
template <class T>
T* dupArray(const T* src, int32_t count) {
  size_t n = size_t(std::max(count, 0));
  T* out = newArray<T>(n);
  size_t held = std::min(n, gkCapacity(src, sizeof(T)));
  if (held) std::memcpy(out, src, held * sizeof(T));
  return out;
}

// count elements of a and b, both holding them, equal one by one.
bool sameDoubles(const double* a, const double* b, int32_t count) {
  if (!gkHolds(a, count, sizeof(double)) || !gkHolds(b, count, sizeof(double))) return false;
  for (int32_t i = 0; i < count; i++) {
    if (!(a[i] == b[i])) return false;
  }
  return true;
}

bool samePoints(const POINT3D* a, const POINT3D* b, int32_t count) {
  if (!gkHolds(a, count, sizeof(POINT3D)) || !gkHolds(b, count, sizeof(POINT3D))) return false;
  for (int32_t i = 0; i < count; i++) {
    if (!(a[i].x == b[i].x && a[i].y == b[i].y && a[i].z == b[i].z)) return false;
  }
  return true;
}

template <class T>
void reverse(T* a, int32_t count) {
  if (gkHolds(a, count, sizeof(T))) std::reverse(a, a + count);
}

// ---- Validation ----

bool finitePoints(const POINT3D* p, int32_t count) {
  for (int32_t i = 0; i < count; i++) {
    if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y) || !std::isfinite(p[i].z)) return false;
  }
  return true;
}

// Finite, not decreasing, and no further apart than a double reaches: the
// evaluators divide knot differences, which must not overflow.
bool goodKnots(const double* k, int32_t count) {
  if (!gkHolds(k, count, sizeof(double))) return false;
  for (int32_t i = 0; i < count; i++) {
    if (!std::isfinite(k[i]) || (i > 0 && k[i] < k[i - 1])) return false;
  }
  return count == 0 || std::isfinite(k[count - 1] - k[0]);
}

// Within a float's normal range: a weighted float coordinate then neither
// overflows a double nor loses its digits to underflow (a weight of 1e-320
// would turn every weighted coordinate into 0 or the double next to it, and
// the curve's points would leave its control points' hull).
bool goodWeights(const double* w, int32_t count) {
  if (!gkHolds(w, count, sizeof(double))) return false;
  for (int32_t i = 0; i < count; i++) {
    if (!(w[i] >= FLT_MIN && w[i] <= FLT_MAX)) return false;
  }
  return true;
}

bool goodPoints(const POINT3D* p, int32_t count) {
  return gkHolds(p, count, sizeof(POINT3D)) && finitePoints(p, count);
}

// One direction: its degree, its control-point count, its knot count and
// span fields.
bool goodDirection(int32_t degree, int32_t n, int32_t nKnots, int32_t firstSpan, int32_t lastSpanBound) {
  if (degree < GK_NURBS_MIN_DEGREE || degree > GK_NURBS_MAX_DEGREE) return false;
  if (n <= degree || n > GK_MAX_COUNT - degree - 1) return false;
  return nKnots == n + degree + 1 && firstSpan == degree && lastSpanBound == n;
}

}  // namespace

bool gkHolds(const void* block, int32_t count, size_t size) {
  if (count < 0) return false;
  if (count == 0) return true;
  return block && gkCapacity(block, size) >= size_t(count);
}

// ---- Curves ------------------------------------------------------------------------

NURBS* New_NURBS(int32_t degree) { return Allouer_NURBS(0, degree); }

NURBS* Allouer_NURBS(int32_t n, int32_t degree) {
  degree = clampDegree(degree);
  n = clampCount(n);
  auto* c = newArray<NURBS>(1);
  c->degree = degree;
  c->nControl = n;
  c->nKnots = n + degree + 1;
  c->knots = newArray<double>(size_t(c->nKnots));
  c->weights = unitWeights(size_t(n));
  c->control = newArray<POINT3D>(size_t(n));
  c->knotPoints = newArray<POINT3D>(size_t(c->nKnots));
  c->firstSpan = degree;
  c->lastSpanBound = n;
  return c;
}

void Free_NURBS(NURBS* curve) {
  if (!curve) return;
  Free(curve->knots);
  Free(curve->weights);
  Free(curve->control);
  Free(curve->knotPoints);
  Free(curve);
}

NURBS* Affecter_NURBS(const NURBS* curve) {
  if (!curve) return nullptr;
  auto* c = newArray<NURBS>(1);
  *c = *curve;
  c->knots = dupArray(curve->knots, curve->nKnots);
  c->weights = dupArray(curve->weights, curve->nControl);
  c->control = dupArray(curve->control, curve->nControl);
  c->knotPoints = dupArray(curve->knotPoints, curve->nKnots);
  return c;
}

bool Equal_NURBS(const NURBS* a, const NURBS* b) {
  if (!a || !b) return a == b;
  return a->degree == b->degree && a->nControl == b->nControl && a->nKnots == b->nKnots &&
         sameDoubles(a->knots, b->knots, a->nKnots) && sameDoubles(a->weights, b->weights, a->nControl) &&
         samePoints(a->control, b->control, a->nControl);
}

void Inverser_NURBS(NURBS* curve) {
  if (!curve) return;
  reverse(curve->control, curve->nControl);
  reverse(curve->weights, curve->nControl);
  reverse(curve->knotPoints, curve->nKnots);
  int32_t m = curve->nKnots;
  if (m < 1 || !gkHolds(curve->knots, m, sizeof(double))) return;
  double* k = curve->knots;
  const double first = k[0], last = k[m - 1];
  const double ends = first + last;
  std::reverse(k, k + m);
  if (std::isfinite(ends) || !std::isfinite(first) || !std::isfinite(last)) {
    for (int32_t i = 0; i < m; i++) k[i] = ends - k[i];
    return;
  }
  // Both ends so large that their sum overflows: reflected by halves, each
  // knot kept between the ends (where the reflection puts it) against the
  // rounding.
  const double half = first / 2 + last / 2;
  const double lo = std::min(first, last), hi = std::max(first, last);
  for (int32_t i = 0; i < m; i++) k[i] = std::clamp(2 * (half - k[i] / 2), lo, hi);
}

bool gkNurbsCheck(const NURBS* c) {
  return c && goodDirection(c->degree, c->nControl, c->nKnots, c->firstSpan, c->lastSpanBound) &&
         goodKnots(c->knots, c->nKnots) && goodWeights(c->weights, c->nControl) &&
         goodPoints(c->control, c->nControl) && goodPoints(c->knotPoints, c->nKnots);
}

void gkNurbsValid(NURBS* curve, GarbyPool* pool) {
  if (!curve) return;
  garbyValid(curve->knots, pool);
  garbyValid(curve->weights, pool);
  garbyValid(curve->control, pool);
  garbyValid(curve->knotPoints, pool);
  garbyValid(curve, pool);
}

// ---- Patches -----------------------------------------------------------------------

Patch_NURBS* New_Patch_NURBS(int32_t uOrder, int32_t vOrder) {
  // Orders are degrees + 1; taken in 64 bits so no order overflows.
  auto degreeOf = [](int32_t order) {
    return int32_t(std::clamp<int64_t>(int64_t(order) - 1, GK_NURBS_MIN_DEGREE, GK_NURBS_MAX_DEGREE));
  };
  return Allouer_Patch_NURBS(0, 0, degreeOf(uOrder), degreeOf(vOrder));
}

Patch_NURBS* Allouer_Patch_NURBS(int32_t nu, int32_t nv, int32_t uDegree, int32_t vDegree) {
  uDegree = clampDegree(uDegree);
  vDegree = clampDegree(vDegree);
  nu = clampCount(nu);
  nv = clampCount(nv);
  if (nu > 0 && nv > GK_MAX_COUNT / nu) nv = GK_MAX_COUNT / nu;  // rows * cols within the limit
  auto* p = newArray<Patch_NURBS>(1);
  p->degreeU = uDegree;
  p->degreeV = vDegree;
  p->rows = nu;
  p->cols = nv;
  p->nKnotsU = nu + uDegree + 1;
  p->nKnotsV = nv + vDegree + 1;
  p->knotsU = newArray<double>(size_t(p->nKnotsU));
  p->knotsV = newArray<double>(size_t(p->nKnotsV));
  p->control = newArray<POINT3D>(size_t(nu) * size_t(nv));
  p->weights = unitWeights(size_t(nu) * size_t(nv));
  p->firstSpanU = uDegree;
  p->lastSpanBoundU = nu;
  p->firstSpanV = vDegree;
  p->lastSpanBoundV = nv;
  return p;
}

void Free_Patch_NURBS(Patch_NURBS* patch) {
  if (!patch) return;
  Free(patch->knotsU);
  Free(patch->knotsV);
  Free(patch->control);
  Free(patch->weights);
  Free(patch);
}

Patch_NURBS* Affecter_Patch_NURBS(const Patch_NURBS* patch) {
  if (!patch) return nullptr;
  auto* p = newArray<Patch_NURBS>(1);
  *p = *patch;
  int32_t points = gkPatchPoints(patch);
  p->knotsU = dupArray(patch->knotsU, patch->nKnotsU);
  p->knotsV = dupArray(patch->knotsV, patch->nKnotsV);
  p->control = dupArray(patch->control, points);
  p->weights = dupArray(patch->weights, points);
  return p;
}

bool Equal_PATCH_NURBS(const Patch_NURBS* a, const Patch_NURBS* b) {
  if (!a || !b) return a == b;
  int32_t points = gkPatchPoints(a);
  return a->degreeU == b->degreeU && a->degreeV == b->degreeV && a->rows == b->rows && a->cols == b->cols &&
         a->nKnotsU == b->nKnotsU && a->nKnotsV == b->nKnotsV && sameDoubles(a->knotsU, b->knotsU, a->nKnotsU) &&
         sameDoubles(a->knotsV, b->knotsV, a->nKnotsV) && sameDoubles(a->weights, b->weights, points) &&
         samePoints(a->control, b->control, points);
}

bool gkPatchCheck(const Patch_NURBS* p) {
  if (!p || !goodDirection(p->degreeU, p->rows, p->nKnotsU, p->firstSpanU, p->lastSpanBoundU) ||
      !goodDirection(p->degreeV, p->cols, p->nKnotsV, p->firstSpanV, p->lastSpanBoundV)) {
    return false;
  }
  if (int64_t(p->rows) * p->cols > GK_MAX_COUNT) return false;
  int32_t points = p->rows * p->cols;
  return goodKnots(p->knotsU, p->nKnotsU) && goodKnots(p->knotsV, p->nKnotsV) &&
         goodWeights(p->weights, points) && goodPoints(p->control, points);
}

void gkPatchValid(Patch_NURBS* patch, GarbyPool* pool) {
  if (!patch) return;
  garbyValid(patch->knotsU, pool);
  garbyValid(patch->knotsV, pool);
  garbyValid(patch->control, pool);
  garbyValid(patch->weights, pool);
  garbyValid(patch, pool);
}

int32_t gkPatchPoints(const Patch_NURBS* patch) {
  if (!patch || patch->rows <= 0 || patch->cols <= 0) return 0;
  int64_t n = int64_t(patch->rows) * patch->cols;
  return n > GK_MAX_COUNT ? 0 : int32_t(n);
}
