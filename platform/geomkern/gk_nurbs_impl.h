// gk_nurbs_impl.h -- what the NURBS, sampling, conversion and occurrence
// modules share (private to geomkern: nothing outside the kernel includes
// it).
#ifndef GEOMKERN_GK_NURBS_IMPL_H
#define GEOMKERN_GK_NURBS_IMPL_H

#include <cstddef>
#include <cstdint>

#include "geomkern/gk_vec.h"

struct NURBS;
struct Patch_NURBS;
struct TAB;

// True when block can be read as count elements of size bytes: count 0, or
// a block that holds at least count of them. A negative count never holds.
bool gkHolds(const void* block, int32_t count, size_t size);

// rows * cols of the patch: its control points; 0 for null, a negative
// count, or a product past the kernel's count limit.
int32_t gkPatchPoints(const Patch_NURBS* patch);

// A homogeneous point in double: (w x, w y, w z, w).
struct GkHPoint {
  double x, y, z, w;
};

// The curve's homogeneous point at t inside span, with the clamping of
// Calcul_Point_Segment_NURBS; (0, 0, 0, 0) for a record it cannot use.
GkHPoint gkCurvePointH(const NURBS* curve, int32_t span, double t);

// One sample of a NURBS direction: the span it is evaluated in and its
// parameter.
struct GkSample {
  int32_t span;
  double t;
};

// The patch's points on a grid of nu U samples by nv V samples:
// out[i * nv + j] is Calcul_Point_Patch_NURBS(patch, u[i].span, v[j].span,
// u[i].t, v[j].t), bit for bit, but each V sample's rows are evaluated once
// for all U samples, so a point costs one evaluation across U. Writes the
// origin everywhere for a patch the evaluators cannot use.
void gkPatchGrid(const Patch_NURBS* patch, const GkSample* u, int32_t nu, const GkSample* v, int32_t nv, POINT3D* out);

// True when the evaluators can use the curve: a degree in range, at least
// one span, the knot count rule, and arrays that hold their counts.
bool gkCurveUsable(const NURBS* curve);

// Appends an entry to a table; false when it is full.
bool gkTabAppend(TAB* tab, POINT4D entry);

// ---- The sampling rule ---------------------------------------------------------
//
// Drawing, the editing tools and the facets of NURBS shapes sample a span
// the same way, so a sample the drawing shows is a point of the shape:
// span s from k0 = knot s to k1 = knot s + 1 with n steps has the step
// (k1 - k0) / n; a step below GK_NURBS_MIN_STEP makes the span either
// skipped (for a curve, when its two end points coincide; for a direction of
// a patch, when it has no length) or sampled with that step. Samples are
// k0, then k0 + j step for j = 1 .. n - 1 while k1 - t > GK_NURBS_MIN_STEP;
// consecutive spans share their joint, and the end of the last span that
// gave samples closes the run.

constexpr double GK_NURBS_MIN_STEP = 0.001;

// Calls emit(span, t) for each sample of spans first .. last of the knot
// vector k (which holds knot last + 1), steps steps a span (at least 1); a
// span with a short step for which skip(span, k0, k1) is true gives none.
template <class Skip, class Emit>
void gkForEachSample(const double* k, int32_t first, int32_t last, int32_t steps, Skip&& skip, Emit&& emit) {
  int32_t endSpan = -1;
  for (int32_t s = first; s <= last; s++) {
    const double k0 = k[s], k1 = k[s + 1];
    double step = (k1 - k0) / steps;
    if (step < GK_NURBS_MIN_STEP) {
      if (skip(s, k0, k1)) continue;
      step = GK_NURBS_MIN_STEP;
    }
    emit(s, k0);
    for (int32_t j = 1; j < steps; j++) {
      const double t = k0 + j * step;
      if (!(k1 - t > GK_NURBS_MIN_STEP)) break;
      emit(s, t);
    }
    endSpan = s;
  }
  if (endSpan >= 0) emit(endSpan, k[endSpan + 1]);
}

// The skip test of a curve span: its two end points coincide.
bool gkCurveSpanEmpty(const NURBS* curve, int32_t span, double k0, double k1);

#endif
