// gk_nurbs_shape.cpp -- NURBS curves and patches as shapes: conversion,
// rebuild, control polygons and the spans a selection moves.
#include "geomkern/gk_nurbs_shape.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "geomkern/gk_facet.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_msg.h"
#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_nurbs_impl.h"
#include "geomkern/gk_shape.h"
#include "geomkern/gk_shape_impl.h"
#include "geomkern/gk_vec.h"

namespace {

constexpr const char* kBadCurve = "The NURBS curve is not valid.";
constexpr const char* kBadPatch = "The NURBS patch is not valid.";
constexpr const char* kBadSteps = "A NURBS shape needs at least one step a span.";
constexpr const char* kNoSpan = "The NURBS has no span of any length.";
constexpr const char* kTooMany = "Too many points for one shape.";

bool refuse(const char* text) {
  errSetStrError(text);
  return false;
}

// A temporary block of the kernel's memory (so running out raises the
// kernel's interruption), freed at the end of its scope.
template <class T>
struct Temp {
  T* p;
  explicit Temp(size_t n) : p(static_cast<T*>(Alloc(n, sizeof(T)))) {}
  ~Temp() { Free(p); }
  Temp(const Temp&) = delete;
  Temp& operator=(const Temp&) = delete;
};

// Spans of no length are the only ones a patch direction skips: a short
// span keeps its samples, so the grid has no hole.
bool noLength(int32_t, double k0, double k1) { return !(k1 > k0); }

// How many samples one direction of a patch has (0: none), and the samples
// themselves.
int32_t directionCount(const double* knots, int32_t degree, int32_t n, int32_t steps) {
  int32_t count = 0;
  gkForEachSample(knots, degree, n - 1, steps, noLength, [&](int32_t, double) { count++; });
  return count;
}

void directionSamples(const double* knots, int32_t degree, int32_t n, int32_t steps, GkSample* out) {
  int32_t i = 0;
  gkForEachSample(knots, degree, n - 1, steps, noLength, [&](int32_t s, double t) { out[i++] = {s, t}; });
}

// The upper bound of a direction's samples: every span at full count.
bool fits(int32_t spans, int32_t steps) { return int64_t(spans) * steps + 1 <= GK_MAX_COUNT; }

// Makes the record's facet form exactly n points (and no second array), the
// faces and edges left to the caller.
void resizePoints(GEN3D* s, int32_t n) {
  REP3D& r = s->rep;
  r.points = static_cast<POINT3D*>(gkOwnedResize(s, r.points, size_t(n), sizeof(POINT3D)));
  Free(r.points2);
  r.points2 = nullptr;
  r.nPoints = n;
}

void finishRebuild(GEN3D* s) {
  Cree_aretes_forme(s);
  Update_Forme(s);
}

// The record's polyline from its curve, steps a span.
bool rebuildCurve(GEN3D* s, int32_t steps) {
  const NURBS* c = s->curve;
  if (steps < 1) return refuse(kBadSteps);
  if (!fits(c->nControl - c->degree, steps)) return refuse(kTooMany);
  auto skip = [c](int32_t span, double k0, double k1) { return gkCurveSpanEmpty(c, span, k0, k1); };
  int32_t n = 0;
  gkForEachSample(c->knots, c->degree, c->nControl - 1, steps, skip, [&](int32_t, double) { n++; });
  if (n == 0) return refuse(kNoSpan);
  const bool closed = n > 1 && Egal_POINT3D(c->control[0], c->control[c->nControl - 1]);
  const int32_t kept = closed ? n - 1 : n;
  resizePoints(s, kept);
  REP3D& r = s->rep;
  Free(r.faces);
  r.faces = nullptr;
  r.nFaces = r.faceWords = 0;
  int32_t i = 0;
  gkForEachSample(c->knots, c->degree, c->nControl - 1, steps, skip, [&](int32_t span, double t) {
    if (i < kept) r.points[i] = Calcul_Point_Segment_NURBS(c, span, t);
    i++;
  });
  dataSetGEN3DStatus(s, GK_ST_OPEN, !closed);
  finishRebuild(s);
  return true;
}

// The record's grid of quads from its patch, stepsU and stepsV a span.
bool rebuildPatch(GEN3D* s, int32_t stepsU, int32_t stepsV) {
  const Patch_NURBS* p = s->patch;
  if (stepsU < 1 || stepsV < 1) return refuse(kBadSteps);
  if (!fits(p->rows - p->degreeU, stepsU) || !fits(p->cols - p->degreeV, stepsV)) return refuse(kTooMany);
  const int32_t nu = directionCount(p->knotsU, p->degreeU, p->rows, stepsU);
  const int32_t nv = directionCount(p->knotsV, p->degreeV, p->cols, stepsV);
  if (nu == 0 || nv == 0) return refuse(kNoSpan);
  // Every direction with samples has at least two, so the grid has cells.
  const int64_t points = int64_t(nu) * nv, cells = int64_t(nu - 1) * (nv - 1);
  const int64_t edges = int64_t(nu) * (nv - 1) + int64_t(nv) * (nu - 1);
  if (points > GK_MAX_COUNT || 5 * cells > GK_MAX_COUNT || 2 * edges > GK_MAX_COUNT) return refuse(kTooMany);

  Temp<GkSample> us{size_t(nu)}, vs{size_t(nv)};
  directionSamples(p->knotsU, p->degreeU, p->rows, stepsU, us.p);
  directionSamples(p->knotsV, p->degreeV, p->cols, stepsV, vs.p);
  resizePoints(s, int32_t(points));
  REP3D& r = s->rep;
  gkPatchGrid(p, us.p, nu, vs.p, nv, r.points);
  r.faces = static_cast<int32_t*>(gkOwnedResize(s, r.faces, size_t(5 * cells), sizeof(int32_t)));
  r.nFaces = int32_t(cells);
  r.faceWords = int32_t(5 * cells);
  // Along U, then along V: counter-clockwise seen from dS/du x dS/dv.
  int32_t* w = r.faces;
  for (int32_t i = 0; i + 1 < nu; i++) {
    for (int32_t j = 0; j + 1 < nv; j++) {
      const int32_t a = i * nv + j;
      *w++ = 4, *w++ = a, *w++ = a + nv, *w++ = a + nv + 1, *w++ = a + 1;
    }
  }
  finishRebuild(s);
  return true;
}

// A converted shape of that kind, holding nothing yet.
GEN3D* newNurbsShape(uint32_t kind, int32_t rangeU, int32_t rangeV) {
  GEN3D* s = Init_GEN3D(kind | GK_ST_SHOWN, nullptr);
  s->rangeU = rangeU;
  s->rangeV = rangeV;
  return s;
}

GEN3D* converted(GEN3D* s, bool built) {
  if (!built) {
    Free_GEN3D(s);
    return nullptr;
  }
  s->refPoint = s->rep.points[0];
  return s;
}

// Sorted distinct selected control-point indices of a record with count
// control points.
std::vector<int32_t> selectedControls(const GEN3D* shape, int32_t count) {
  const REP3D& r = shape->rep;
  std::vector<int32_t> out;
  if (!r.selected || r.nSelected <= 0) return out;
  const size_t n = std::min(size_t(r.nSelected), gkCapacity(r.selected, sizeof(int32_t)));
  for (size_t k = 0; k < n; k++) {
    if (r.selected[k] >= 0 && r.selected[k] < count) out.push_back(r.selected[k]);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// A new array in the current pool holding words; null when empty.
int32_t* newWords(const std::vector<int32_t>& words) {
  if (words.empty()) return nullptr;
  auto* out = static_cast<int32_t*>(Alloc(words.size(), sizeof(int32_t)));
  std::copy(words.begin(), words.end(), out);
  return out;
}

std::vector<int32_t> curveRanges(const NURBS* c, const std::vector<int32_t>& controls) {
  std::vector<int32_t> out;
  const int32_t d = c->degree, lastSpan = c->nControl - 1;
  for (int32_t i : controls) {
    const int32_t lo = std::max(i, d), hi = std::min(i + d, lastSpan);
    if (!out.empty() && lo <= out.back() + 1) {
      out.back() = std::max(out.back(), hi);
    } else {
      out.push_back(lo);
      out.push_back(hi);
    }
  }
  return out;
}

std::vector<int32_t> patchPairs(const Patch_NURBS* p, const std::vector<int32_t>& controls) {
  std::vector<std::pair<int32_t, int32_t>> pairs;  // (V span, U span), for the order
  for (int32_t i : controls) {
    const int32_t r = i / p->cols, c = i % p->cols;
    for (int32_t v = std::max(c, p->degreeV); v <= std::min(c + p->degreeV, p->cols - 1); v++) {
      for (int32_t u = std::max(r, p->degreeU); u <= std::min(r + p->degreeU, p->rows - 1); u++) {
        pairs.emplace_back(v, u);
      }
    }
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  std::vector<int32_t> out;
  for (auto [v, u] : pairs) out.push_back(u), out.push_back(v);
  return out;
}

}  // namespace

// ---- Conversions ---------------------------------------------------------------------

GEN3D* NURBS_to_REP3D_2(NURBS* curve, int32_t steps) {
  if (!gkNurbsCheck(curve)) {
    Free_NURBS(curve);
    errSetStrError(kBadCurve);
    return nullptr;
  }
  GEN3D* s = newNurbsShape(GK_KIND_CURVE | GK_ST_OPEN, steps, 0);
  gkNurbsValid(curve, garbyPoolOf(s));
  s->curve = curve;
  return converted(s, rebuildCurve(s, steps));
}

GEN3D* PATCH_NURBS_to_REP3D_2(Patch_NURBS* patch, int32_t stepsU, int32_t stepsV) {
  if (!gkPatchCheck(patch)) {
    Free_Patch_NURBS(patch);
    errSetStrError(kBadPatch);
    return nullptr;
  }
  GEN3D* s = newNurbsShape(GK_KIND_FACETS, stepsU, stepsV);
  gkPatchValid(patch, garbyPoolOf(s));
  s->patch = patch;
  return converted(s, rebuildPatch(s, stepsU, stepsV));
}

bool Update_Forme_Topo_Diff(GEN3D* member) {
  if (!member) return false;
  if (member->curve) {
    if (!gkNurbsCheck(member->curve)) return refuse(kBadCurve);
    return rebuildCurve(member, member->rangeU);
  }
  if (member->patch) {
    if (!gkPatchCheck(member->patch)) return refuse(kBadPatch);
    return rebuildPatch(member, member->rangeU, member->rangeV);
  }
  return false;
}

// ---- Control polygons ------------------------------------------------------------------

GEN3D* Poly_Ctrl(const GEN3D* shape) {
  if (!shape) return nullptr;
  const POINT3D* control = nullptr;
  int32_t rows = 0, cols = 0;
  if (shape->curve) {
    if (!gkNurbsCheck(shape->curve)) return nullptr;
    control = shape->curve->control;
    rows = 1, cols = shape->curve->nControl;
  } else if (shape->patch) {
    if (!gkPatchCheck(shape->patch)) return nullptr;
    control = shape->patch->control;
    rows = shape->patch->rows, cols = shape->patch->cols;
  } else {
    return nullptr;
  }
  if (2 * (int64_t(rows) * (cols - 1) + int64_t(cols) * (rows - 1)) > GK_MAX_COUNT) {
    errSetStrError(kTooMany);
    return nullptr;
  }
  GEN3D* s = Init_GEN3D(shape->curve ? GK_KIND_CURVE | GK_ST_OPEN : GK_KIND_WIRE, nullptr);
  REP3D& r = s->rep;
  const int32_t n = rows * cols;
  resizePoints(s, n);
  std::copy(control, control + n, r.points);
  if (shape->curve) {
    Cree_aretes_forme(s);
  } else {
    const int32_t edges = rows * (cols - 1) + cols * (rows - 1);
    r.edges = static_cast<int32_t*>(gkOwnedAlloc(s, size_t(edges), 2 * sizeof(int32_t)));
    r.nEdges = edges;
    int32_t* e = r.edges;
    for (int32_t i = 0; i < rows; i++) {
      for (int32_t j = 0; j + 1 < cols; j++) *e++ = i * cols + j, *e++ = i * cols + j + 1;
    }
    for (int32_t j = 0; j < cols; j++) {
      for (int32_t i = 0; i + 1 < rows; i++) *e++ = i * cols + j, *e++ = (i + 1) * cols + j;
    }
  }
  s->refPoint = r.points[0];
  Update_Box_GEN3D(s);
  return s;
}

// ---- Limits of a selection -----------------------------------------------------------------

void Update_Occur_Limit(const GEN3D* shape, int32_t** second, int32_t* secondCount, int32_t** first,
                        int32_t* firstCount) {
  std::vector<int32_t> controls, spans;
  if (shape && shape->curve && gkNurbsCheck(shape->curve)) {
    controls = selectedControls(shape, shape->curve->nControl);
    spans = curveRanges(shape->curve, controls);
  } else if (shape && !shape->curve && shape->patch && gkPatchCheck(shape->patch)) {
    controls = selectedControls(shape, shape->patch->rows * shape->patch->cols);
    spans = patchPairs(shape->patch, controls);
  }
  if (second) *second = newWords(spans);
  if (secondCount) *secondCount = int32_t(spans.size() / 2);
  if (first) *first = newWords(controls);
  if (firstCount) *firstCount = int32_t(controls.size());
}
