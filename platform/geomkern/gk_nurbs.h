// gk_nurbs.h -- NURBS curves and patches: the records, their life cycle, the
// validators that gate records read from outside, and exact evaluation.
//
// Span numbering, shared by every function that takes a span:
// - knots are indexed from 0; span i runs from knot i to knot i + 1;
// - a curve of degree d with n control points has n + d + 1 knots and the
//   spans d .. n - 1 (firstSpan = d, lastSpanBound = n); a patch has the
//   same in each direction;
// - a parameter given to an evaluator is an absolute knot value inside the
//   span, not a fraction of it.
//
// Records. Standard-layout and plain, like GEN3D: the undo deltas copy them
// whole (Affecter_*) and compare them (Equal_*). Every array is a kernel
// block holding at least its count of elements; the counts obey the knot
// count rule from birth (an empty record has no control point and degree + 1
// knots), so a record made here is always safe to copy, compare, move and
// evaluate. A record read from outside (scene file, script) must pass
// gkNurbsCheck / gkPatchCheck before anything else uses it.
//
// Pools. The functions that make records allocate in the current pool, like
// every builder. A record carried by a shape (GEN3D::curve, GEN3D::patch)
// lives in the shape's pool: garbyValidGEN3D moves it with the shape, and a
// caller that gives a shape a record made in another pool moves it there
// with gkNurbsValid / gkPatchValid.
//
// Evaluation runs the triangular (de Boor) scheme on homogeneous points in
// double and rounds the result to float once. The evaluators never read past
// an array: a span outside the record is taken as its nearest span, a
// parameter outside the span as the span's nearest end, and a record that
// breaks its count rule (or has no span at all) gives the origin.
//
// Single-threaded by design: nothing here is locked.
#ifndef GEOMKERN_GK_NURBS_H
#define GEOMKERN_GK_NURBS_H

#include <cstdint>
#include <type_traits>

#include "geomkern/gk_types.h"

struct GarbyPool;

// The degrees a record may have.
constexpr int32_t GK_NURBS_MIN_DEGREE = 1;
constexpr int32_t GK_NURBS_MAX_DEGREE = 15;

// A NURBS curve.
struct NURBS {
  int32_t degree;
  int32_t nControl;       // control points (and weights)
  int32_t nKnots;         // nControl + degree + 1
  double* knots;          // nKnots, not decreasing
  double* weights;        // nControl, FLT_MIN .. FLT_MAX
  POINT3D* control;       // nControl Cartesian control points
  POINT3D* knotPoints;    // nKnots: the curve's point at each knot, a cache
                          // that drawing fills; copies carry it, equality
                          // ignores it
  int32_t firstSpan;      // = degree
  int32_t lastSpanBound;  // = nControl
};

// A NURBS patch: rows along U (the U count), cols along V. Control point
// (row i, column j) and its weight have index i * cols + j.
struct Patch_NURBS {
  int32_t degreeU;
  int32_t degreeV;
  int32_t rows;            // control points along U
  int32_t cols;            // control points along V
  int32_t nKnotsU;         // rows + degreeU + 1
  int32_t nKnotsV;         // cols + degreeV + 1
  double* knotsU;          // nKnotsU, not decreasing
  double* knotsV;          // nKnotsV, not decreasing
  POINT3D* control;        // rows * cols, row by row
  double* weights;         // rows * cols, row by row, FLT_MIN .. FLT_MAX
  int32_t firstSpanU;      // = degreeU
  int32_t lastSpanBoundU;  // = rows
  int32_t firstSpanV;      // = degreeV
  int32_t lastSpanBoundV;  // = cols
};

static_assert(std::is_standard_layout<NURBS>::value && std::is_trivially_copyable<NURBS>::value,
              "NURBS must stay plain");
static_assert(std::is_standard_layout<Patch_NURBS>::value && std::is_trivially_copyable<Patch_NURBS>::value,
              "Patch_NURBS must stay plain");

// ---- Curves ----------------------------------------------------------------------

// An empty curve of that degree (clamped to 1 .. 15): no control point,
// degree + 1 zero knots. In the current pool.
NURBS* New_NURBS(int32_t degree);

// A curve with room for n control points (n below 0 counts as 0) of that
// degree (clamped to 1 .. 15): nControl = n, nKnots = n + degree + 1, the
// knots, control points and cached points zero, the weights 1. In the
// current pool. A reader filling it from outside data checks its lists
// against the record's counts (a clamped degree changes nKnots), then calls
// gkNurbsCheck.
NURBS* Allouer_NURBS(int32_t n, int32_t degree);

// Frees a curve and its arrays. Null is accepted.
void Free_NURBS(NURBS* curve);

// An independent deep copy in the current pool, knot-point cache included.
// Null for null.
NURBS* Affecter_NURBS(const NURBS* curve);

// True when both are null, or when degrees, counts, knots, weights and
// control points are exactly equal. The knot-point cache is not compared.
bool Equal_NURBS(const NURBS* a, const NURBS* b);

// Reverses the curve in place: control points, weights and the knot-point
// cache in reverse order, knots reflected (knot i becomes
// first + last - knot (nKnots - 1 - i)), so the point at first + last - t is
// the old point at t. Null is accepted.
void Inverser_NURBS(NURBS* curve);

// True when curve may be used: degree 1 .. 15; at least degree + 1 control
// points and at most the kernel's count limit; nKnots = nControl + degree +
// 1; firstSpan = degree and lastSpanBound = nControl; every array present
// and holding its count; knots finite, not decreasing, the last minus the
// first a finite double; weights within a float's normal range (FLT_MIN ..
// FLT_MAX); control points and cached points finite. Every reader of
// outside data calls it before it keeps a record.
bool gkNurbsCheck(const NURBS* curve);

// Moves the curve and its arrays to pool (null: out of every pool). Null is
// accepted.
void gkNurbsValid(NURBS* curve, GarbyPool* pool);

// The point of the curve at the absolute parameter t inside span.
POINT3D Calcul_Point_Segment_NURBS(const NURBS* curve, int32_t span, double t);

// ---- Patches ---------------------------------------------------------------------

// An empty patch of those orders (degree + 1; each degree clamped to
// 1 .. 15): no control point, degree + 1 zero knots per direction. In the
// current pool.
Patch_NURBS* New_Patch_NURBS(int32_t uOrder, int32_t vOrder);

// A patch with room for nu rows by nv columns of control points (negative
// counts count as 0) of those degrees (clamped to 1 .. 15): the counts set
// by the knot count rule (nv lowered, should rows * cols pass the kernel's
// count limit), knots and control points zero, weights 1. In the
// current pool. Readers fill it as they fill Allouer_NURBS's curves.
Patch_NURBS* Allouer_Patch_NURBS(int32_t nu, int32_t nv, int32_t uDegree, int32_t vDegree);

// Frees a patch and its arrays. Null is accepted.
void Free_Patch_NURBS(Patch_NURBS* patch);

// An independent deep copy in the current pool. Null for null.
Patch_NURBS* Affecter_Patch_NURBS(const Patch_NURBS* patch);

// True when both are null, or when degrees, counts, both knot vectors,
// weights and control points are exactly equal.
bool Equal_PATCH_NURBS(const Patch_NURBS* a, const Patch_NURBS* b);

// The rules of gkNurbsCheck in each direction, rows * cols within the
// kernel's count limit.
bool gkPatchCheck(const Patch_NURBS* patch);

// Moves the patch and its arrays to pool (null: out of every pool). Null is
// accepted.
void gkPatchValid(Patch_NURBS* patch, GarbyPool* pool);

// The point of the patch at the absolute parameters u inside uSpan and v
// inside vSpan.
POINT3D Calcul_Point_Patch_NURBS(const Patch_NURBS* patch, int32_t uSpan, int32_t vSpan, double u, double v);

// ---- Knot vectors ----------------------------------------------------------------
//
// These take a knot vector with its count (a curve's, or one direction of a
// patch), so one function serves both records; knots must hold nKnots.

// The span d .. nKnots - d - 2 that holds value: the last span whose first
// knot is at or below value, so a value at a multiple knot lands in the span
// that starts there. A value below the first span gives the first span; a
// value at or past the end of the last span gives the last span of non-zero
// length. -1 for a degree outside 1 .. 15 or a vector with no span (null,
// or fewer than 2 degree + 2 knots).
int32_t Indice_Segment(const double* knots, int32_t nKnots, int32_t degree, double value);

// The number of knots of the vector equal to knot number index (the knot's
// multiplicity, counting its copies on both sides of index); 0 for an index
// outside the vector or a null vector.
int32_t Multiplicite_Noeud(const double* knots, int32_t nKnots, int32_t index);

#endif
