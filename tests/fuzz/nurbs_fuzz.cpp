// NURBS curves and patches (platform/geomkern/gk_nurbs): records built from
// outside data, as a scene file or a script hands them to the kernel, and
// what the validators let through.
//
// Input: a mode byte (bit 0: a patch), then the record byte by byte (see
// readCurve and readPatch): its degrees and counts, which fields break the
// knot count rule, the room of each array, and the values.
// Promises checked: gkNurbsCheck and gkPatchCheck accept exactly the records
// their header describes; an accepted record evaluates, at any span and any
// parameter, to a finite point inside the box of its span's control points,
// its copy is equal and accepted, and a reversed curve stays accepted and
// inside its boxes; every record, accepted or not, is evaluated, copied,
// compared and reversed without a read past its arrays (the sanitizer), a
// record that breaks its count rule evaluates to the origin; nothing is left
// allocated.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "geomkern/gk_mem.h"
#include "geomkern/gk_nurbs.h"

namespace {

// The input, front to back; zeros once it runs out.
struct Reader {
  const uint8_t* p;
  size_t n;
  uint8_t u8() {
    if (!n) return 0;
    --n;
    return *p++;
  }
  int8_t s8() { return int8_t(u8()); }
  template <class T>
  T raw() {
    uint8_t b[sizeof(T)] = {};
    for (uint8_t& x : b) x = u8();
    T v;
    std::memcpy(&v, b, sizeof v);
    return v;
  }
};

// Scales of the values, so that the seeds reach the edges of double and
// float: tiny and huge knots, weights and points.
constexpr double kKnotScales[] = {1, 0.25, 1e6, 1e-300, 1e300, DBL_MAX / 8};
constexpr double kWeightScales[] = {1, 1e-3, 1e30, FLT_MAX / 16, FLT_MIN, 1e-300, 4.9e-324};
constexpr float kPointScales[] = {1, 1e-3f, 1e30f, FLT_MAX / 128, 1e-40f};

template <class T, size_t N>
T pick(const T (&table)[N], uint8_t b) {
  return table[b % N];
}

// The room of an array of count elements: the fault byte's bit says whether
// it is short (or null), then one byte says by how much.
int32_t roomOf(Reader& r, bool faulty, int32_t count) {
  if (!faulty) return count;
  const uint8_t b = r.u8();
  return b == 255 ? -1 : count - 1 - b % 3;  // -1: no array at all
}

template <class T>
T* arrayOf(int32_t room) {
  return room < 0 ? nullptr : static_cast<T*>(Alloc(size_t(room), sizeof(T)));
}

// knots: from a start and steps of the scale, now and then a step back or a
// raw double.
void fillKnots(Reader& r, double* k, int32_t room) {
  const double scale = pick(kKnotScales, r.u8());
  double at = r.s8() * scale;
  for (int32_t i = 0; i < room; ++i) {
    const uint8_t b = r.u8();
    if (b >= 0xF0)
      at = r.raw<double>();
    else if (b >= 0xE8)
      at -= scale;
    else
      at += (b & 3) * scale;
    k[i] = at;
  }
}

void fillWeights(Reader& r, double* w, int32_t room) {
  const double scale = pick(kWeightScales, r.u8());
  for (int32_t i = 0; i < room; ++i) {
    const uint8_t b = r.u8();
    w[i] = b >= 0xF0 ? r.raw<double>() : (b % 16 + 1) * scale;
  }
}

void fillPoints(Reader& r, POINT3D* p, int32_t room) {
  const float scale = pick(kPointScales, r.u8());
  for (int32_t i = 0; i < room; ++i)
    for (float* c : {&p[i].x, &p[i].y, &p[i].z}) {
      const uint8_t b = r.u8();
      *c = b >= 0xF0 ? r.raw<float>() : float(int(b) - 120) * scale;
    }
}

// Elements a block holds (0 for null).
template <class T>
int32_t held(const T* block) {
  return block ? int32_t(garbyBlockSize(block) / sizeof(T)) : 0;
}

// The validators' rules, from their header.
bool goodDirection(int32_t degree, int32_t n, int32_t nKnots, int32_t firstSpan, int32_t bound) {
  return degree >= GK_NURBS_MIN_DEGREE && degree <= GK_NURBS_MAX_DEGREE && n >= degree + 1 &&
         nKnots == n + degree + 1 && firstSpan == degree && bound == n;
}
bool goodKnots(const double* k, int32_t count) {
  if (held(k) < count) return false;
  for (int32_t i = 0; i < count; ++i)
    if (!std::isfinite(k[i]) || (i && k[i] < k[i - 1])) return false;
  return !count || std::isfinite(k[count - 1] - k[0]);  // first to last, a double
}
bool goodWeights(const double* w, int32_t count) {
  if (held(w) < count) return false;
  for (int32_t i = 0; i < count; ++i)
    if (!(w[i] >= FLT_MIN && w[i] <= FLT_MAX)) return false;  // a float's normal range
  return true;
}
bool goodPoints(const POINT3D* p, int32_t count) {
  if (held(p) < count) return false;
  for (int32_t i = 0; i < count; ++i)
    if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y) || !std::isfinite(p[i].z)) return false;
  return true;
}

// The box of some control points, with room for the rounding of a blend of
// them in double and the one rounding to float.
struct Box {
  double lo[3] = {INFINITY, INFINITY, INFINITY}, hi[3] = {-INFINITY, -INFINITY, -INFINITY};
  void add(const POINT3D& p) {
    const double c[3] = {p.x, p.y, p.z};
    for (int a = 0; a < 3; ++a) lo[a] = std::min(lo[a], c[a]), hi[a] = std::max(hi[a], c[a]);
  }
  bool holds(const POINT3D& p) const {
    const double c[3] = {p.x, p.y, p.z};
    for (int a = 0; a < 3; ++a) {
      const double slack = 1e-5 * std::max(std::fabs(lo[a]), std::fabs(hi[a]));
      if (!std::isfinite(c[a]) || c[a] < lo[a] - slack || c[a] > hi[a] + slack) return false;
    }
    return true;
  }
};

std::string num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.9g", v);
  return b;
}

std::string pointText(const POINT3D& p) { return num(p.x) + " " + num(p.y) + " " + num(p.z); }

bool isOrigin(const POINT3D& p) { return p.x == 0 && p.y == 0 && p.z == 0; }

// Parameters to try in the span from lo to hi: its ends, its middle, both
// sides of it, the three that are not numbers, and one of the input's.
std::vector<double> parametersOf(double lo, double hi, double extra) {
  return {lo, hi, lo / 2 + hi / 2, lo - 1, hi + 1, NAN, INFINITY, -INFINITY, extra};
}

// Spans to try of a direction with spans first .. bound - 1: every one when
// few, else both ends and the middle; then some outside.
std::vector<int32_t> spansOf(int32_t first, int32_t bound, bool all) {
  std::vector<int32_t> s;
  if (all) {
    for (int32_t i = first; i < bound; ++i) s.push_back(i);
  } else {
    s = {first, first + (bound - first) / 2, bound - 1};
  }
  for (int32_t out : {first - 1, bound, -7, INT_MIN, INT_MAX}) s.push_back(out);
  return s;
}

// ---- Curves ----------------------------------------------------------------------

// degree, control points, the fault byte (bits 0-2: nKnots, firstSpan and
// lastSpanBound off by a signed byte each; bits 3-6: the knots, weights,
// control points and cached points short), then the arrays.
NURBS* readCurve(Reader& r) {
  auto* c = static_cast<NURBS*>(Alloc(1, sizeof(NURBS)));
  c->degree = r.s8() % 18;
  c->nControl = int32_t(r.u8()) - 2;
  const uint8_t faults = r.u8();
  c->nKnots = c->nControl + c->degree + 1 + ((faults & 1) ? r.s8() : 0);
  c->firstSpan = c->degree + ((faults & 2) ? r.s8() : 0);
  c->lastSpanBound = c->nControl + ((faults & 4) ? r.s8() : 0);
  const int32_t knots = std::max(c->nKnots, 0), points = std::max(c->nControl, 0);
  const int32_t roomK = roomOf(r, faults & 8, knots), roomW = roomOf(r, faults & 16, points);
  const int32_t roomC = roomOf(r, faults & 32, points), roomP = roomOf(r, faults & 64, knots);
  c->knots = arrayOf<double>(roomK);
  c->weights = arrayOf<double>(roomW);
  c->control = arrayOf<POINT3D>(roomC);
  c->knotPoints = arrayOf<POINT3D>(roomP);
  fillKnots(r, c->knots, roomK);
  fillWeights(r, c->weights, roomW);
  fillPoints(r, c->control, roomC);
  if (r.u8() & 1) fillPoints(r, c->knotPoints, roomP);  // else the cache is zero
  return c;
}

bool curveByHeader(const NURBS* c) {
  return goodDirection(c->degree, c->nControl, c->nKnots, c->firstSpan, c->lastSpanBound) &&
         goodKnots(c->knots, c->nKnots) && goodWeights(c->weights, c->nControl) &&
         goodPoints(c->control, c->nControl) && goodPoints(c->knotPoints, c->nKnots);
}

// The count rule the evaluators rely on (the span fields aside).
bool curveCountRule(const NURBS* c) {
  return c->degree >= GK_NURBS_MIN_DEGREE && c->degree <= GK_NURBS_MAX_DEGREE &&
         c->nControl > c->degree && int64_t(c->nKnots) == int64_t(c->nControl) + c->degree + 1;
}

void evaluateCurve(const NURBS* c, bool accepted, double extra, const char* what) {
  const bool rule = curveCountRule(c);
  const int32_t d = c->degree, n = c->nControl;
  for (int32_t span : spansOf(d, std::max(n, d + 1), rule && n <= 64)) {
    const int32_t s = std::clamp(span, d, std::max(n - 1, d));
    const double lo = accepted ? c->knots[s] : 0, hi = accepted ? c->knots[s + 1] : 1;
    Box box;
    if (accepted)
      for (int32_t j = s - d; j <= s; ++j) box.add(c->control[j]);
    for (double t : parametersOf(lo, hi, extra)) {
      const POINT3D p = Calcul_Point_Segment_NURBS(c, span, t);
      if (!rule)
        FUZZ_CHECK(isOrigin(p),
                   std::string(what) + ": a curve off its count rule gave " + pointText(p));
      if (accepted)
        FUZZ_CHECK(box.holds(p), std::string(what) + ": span " + std::to_string(span) + " at " +
                                     num(t) + " gave " + pointText(p) +
                                     ", outside its control points");
    }
  }
}

void checkCurve(Reader& r) {
  NURBS* c = readCurve(r);
  const double extra = r.raw<double>();
  const bool accepted = gkNurbsCheck(c);
  FUZZ_CHECK(accepted == curveByHeader(c), std::string("gkNurbsCheck ") +
                                               (accepted ? "accepted" : "refused") +
                                               " a curve of degree " + std::to_string(c->degree) +
                                               " and " + std::to_string(c->nControl) + " points");
  evaluateCurve(c, accepted, extra, "curve");
  NURBS* copy = Affecter_NURBS(c);
  if (accepted) {
    FUZZ_CHECK(gkNurbsCheck(copy) && Equal_NURBS(c, copy), "the copy of an accepted curve");
    Inverser_NURBS(c);
    FUZZ_CHECK(gkNurbsCheck(c), "a reversed curve is refused");
    evaluateCurve(c, true, extra, "reversed curve");
  } else {
    Equal_NURBS(c, copy);
    Inverser_NURBS(c);
  }
  Free_NURBS(copy);
  Free_NURBS(c);
}

// ---- Patches ---------------------------------------------------------------------

// degrees, rows and columns, the fault byte (bits 0-5: nKnotsU, nKnotsV,
// firstSpanU, lastSpanBoundU, firstSpanV, lastSpanBoundV off; bit 6: some
// array short, the next byte saying which), then the arrays.
Patch_NURBS* readPatch(Reader& r) {
  auto* p = static_cast<Patch_NURBS*>(Alloc(1, sizeof(Patch_NURBS)));
  p->degreeU = r.s8() % 18;
  p->degreeV = r.s8() % 18;
  p->rows = int32_t(r.u8() % 28) - 2;
  p->cols = int32_t(r.u8() % 28) - 2;
  const uint8_t faults = r.u8();
  auto off = [&](int bit) { return (faults & (1 << bit)) ? int32_t(r.s8()) : 0; };
  p->nKnotsU = p->rows + p->degreeU + 1 + off(0);
  p->nKnotsV = p->cols + p->degreeV + 1 + off(1);
  p->firstSpanU = p->degreeU + off(2);
  p->lastSpanBoundU = p->rows + off(3);
  p->firstSpanV = p->degreeV + off(4);
  p->lastSpanBoundV = p->cols + off(5);
  const uint8_t shortOnes = (faults & 64) ? r.u8() : 0;
  const int32_t points = std::max(p->rows, 0) * std::max(p->cols, 0);
  const int32_t roomU = roomOf(r, shortOnes & 1, std::max(p->nKnotsU, 0));
  const int32_t roomV = roomOf(r, shortOnes & 2, std::max(p->nKnotsV, 0));
  const int32_t roomC = roomOf(r, shortOnes & 4, points), roomW = roomOf(r, shortOnes & 8, points);
  p->knotsU = arrayOf<double>(roomU);
  p->knotsV = arrayOf<double>(roomV);
  p->control = arrayOf<POINT3D>(roomC);
  p->weights = arrayOf<double>(roomW);
  fillKnots(r, p->knotsU, roomU);
  fillKnots(r, p->knotsV, roomV);
  fillWeights(r, p->weights, roomW);
  fillPoints(r, p->control, roomC);
  return p;
}

bool patchByHeader(const Patch_NURBS* p) {
  if (!goodDirection(p->degreeU, p->rows, p->nKnotsU, p->firstSpanU, p->lastSpanBoundU) ||
      !goodDirection(p->degreeV, p->cols, p->nKnotsV, p->firstSpanV, p->lastSpanBoundV))
    return false;
  const int32_t points = p->rows * p->cols;
  return goodKnots(p->knotsU, p->nKnotsU) && goodKnots(p->knotsV, p->nKnotsV) &&
         goodWeights(p->weights, points) && goodPoints(p->control, points);
}

bool patchCountRule(const Patch_NURBS* p) {
  auto rule = [](int32_t d, int32_t n, int32_t nKnots) {
    return d >= GK_NURBS_MIN_DEGREE && d <= GK_NURBS_MAX_DEGREE && n > d &&
           int64_t(nKnots) == int64_t(n) + d + 1;
  };
  return rule(p->degreeU, p->rows, p->nKnotsU) && rule(p->degreeV, p->cols, p->nKnotsV);
}

void evaluatePatch(const Patch_NURBS* p, bool accepted, double extra) {
  const bool rule = patchCountRule(p);
  const int32_t du = p->degreeU, dv = p->degreeV;
  for (int32_t su : spansOf(du, std::max(p->rows, du + 1), false)) {
    for (int32_t sv : spansOf(dv, std::max(p->cols, dv + 1), false)) {
      const int32_t u = std::clamp(su, du, std::max(p->rows - 1, du));
      const int32_t v = std::clamp(sv, dv, std::max(p->cols - 1, dv));
      Box box;
      if (accepted)
        for (int32_t i = u - du; i <= u; ++i)
          for (int32_t j = v - dv; j <= v; ++j) box.add(p->control[i * p->cols + j]);
      const std::vector<double> us =
          parametersOf(accepted ? p->knotsU[u] : 0, accepted ? p->knotsU[u + 1] : 1, extra);
      const std::vector<double> vs =
          parametersOf(accepted ? p->knotsV[v] : 0, accepted ? p->knotsV[v + 1] : 1, -extra);
      // Each u with a few v: the pairs stay few.
      for (size_t a = 0; a < us.size(); ++a) {
        for (size_t b : {a, (a + 3) % vs.size()}) {
          const POINT3D q = Calcul_Point_Patch_NURBS(p, su, sv, us[a], vs[b]);
          if (!rule) FUZZ_CHECK(isOrigin(q), "a patch off its count rule gave " + pointText(q));
          if (accepted)
            FUZZ_CHECK(box.holds(q), "patch spans " + std::to_string(su) + ", " +
                                         std::to_string(sv) + " at " + num(us[a]) + ", " +
                                         num(vs[b]) + " gave " + pointText(q) +
                                         ", outside its control points");
        }
      }
    }
  }
}

void checkPatch(Reader& r) {
  Patch_NURBS* p = readPatch(r);
  const double extra = r.raw<double>();
  const bool accepted = gkPatchCheck(p);
  FUZZ_CHECK(accepted == patchByHeader(p),
             std::string("gkPatchCheck ") + (accepted ? "accepted" : "refused") + " a patch of " +
                 std::to_string(p->rows) + " by " + std::to_string(p->cols) + " points");
  evaluatePatch(p, accepted, extra);
  Patch_NURBS* copy = Affecter_Patch_NURBS(p);
  const bool same = Equal_PATCH_NURBS(p, copy);
  if (accepted) FUZZ_CHECK(gkPatchCheck(copy) && same, "the copy of an accepted patch");
  Free_Patch_NURBS(copy);
  Free_Patch_NURBS(p);
}

// Encodes a curve's seed: degree d, n points, knots clamped at both ends,
// weights of that scale, points on a small grid.
std::string curveSeed(int d, int n, uint8_t weightScale, uint8_t pointScale) {
  std::string s = {char(0), char(d), char(n + 2), char(0)};
  s += char(0);  // knot scale 1
  s += char(0);  // from 0
  for (int i = 0; i < n + d + 1; ++i) s += char(i > d && i <= n ? 1 : 0);
  s += char(weightScale);
  for (int i = 0; i < n; ++i) s += char(i % 3);
  s += char(pointScale);
  for (int i = 0; i < 3 * n; ++i) s += char(120 + (i * 7) % 11 - 5);
  s += char(0);  // no cached points
  return s;
}

std::string patchSeed(int du, int dv, int rows, int cols) {
  std::string s = {char(1), char(du), char(dv), char(rows + 2), char(cols + 2), char(0)};
  for (int dir = 0; dir < 2; ++dir) {
    const int d = dir ? dv : du, n = dir ? cols : rows;
    s += char(0);
    s += char(0);
    for (int i = 0; i < n + d + 1; ++i) s += char(i > d && i <= n ? 1 : 0);
  }
  s += char(0);
  for (int i = 0; i < rows * cols; ++i) s += char(i % 4);
  s += char(0);
  for (int i = 0; i < 3 * rows * cols; ++i) s += char(120 + (i * 5) % 9 - 4);
  return s;
}

void writeSeeds() {
  fuzzWriteSeed("cubic", curveSeed(3, 6, 0, 0));
  fuzzWriteSeed("line_tiny_weights", curveSeed(1, 3, 5, 1));
  fuzzWriteSeed("quintic_huge", curveSeed(5, 9, 3, 3));
  std::string bad = curveSeed(2, 4, 0, 0);
  bad[3] = char(1 | 8);  // nKnots off, the knots short
  bad.insert(4, 1, char(-1));
  bad.insert(5, 1, char(1));
  fuzzWriteSeed("count_rule_broken", bad);
  fuzzWriteSeed("patch_bicubic", patchSeed(3, 3, 5, 4));
  fuzzWriteSeed("patch_mixed", patchSeed(1, 2, 2, 6));
  fuzzSeedsDone();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzSetUp("fuzz-nurbs");
  if (fuzzSeedFolder()) writeSeeds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Reader r{data + 1, size - 1};
  KernelCounts counts;
  if (data[0] & 1)
    checkPatch(r);
  else
    checkCurve(r);
  counts.check("nurbs");
  return 0;
}
