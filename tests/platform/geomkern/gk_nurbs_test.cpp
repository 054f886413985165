// Tests of the NURBS records: exact evaluation against closed forms, the
// span numbering, the validators and the evaluators' clamping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_vec.h"
#include "gk_shape_fixture.h"
#include "support/testnurbs.h"

namespace {

// The float differences are widened before they are multiplied, so the squares and their sum are
// formed in double.
double dist(POINT3D a, POINT3D b) {
  return std::sqrt(double(a.x - b.x) * (a.x - b.x) + double(a.y - b.y) * (a.y - b.y) +
                   double(a.z - b.z) * (a.z - b.z));
}

// Sums in double and rounds to float once at the end, so the expected point carries a single
// rounding per coordinate. The factors must add up to 1 for the result to be a weighted mean;
// nothing here checks that.
POINT3D blend(std::initializer_list<std::pair<double, POINT3D>> terms) {
  double x = 0, y = 0, z = 0;
  for (auto [k, p] : terms) x += k * p.x, y += k * p.y, z += k * p.z;
  return {float(x), float(y), float(z)};
}

// n evenly spaced parameters over [a, b], both ends included.
std::vector<double> params(double a, double b, int n) {
  // n must be at least 2, since n = 1 divides zero by zero. Multiplying by i before dividing makes
  // the last value land on b: for (2, 5, 1000) it is 2 + 3 * 999 / 999 = 5.
  std::vector<double> t;
  for (int i = 0; i < n; i++) t.push_back(a + (b - a) * i / (n - 1));
  return t;
}

// Looks the span up from t before evaluating, so a test going through here checks the span search
// and the evaluator together. Tests that pass a span number themselves check the evaluator alone.
POINT3D curveAt(const NURBS* c, double t) {
  return Calcul_Point_Segment_NURBS(c, Indice_Segment(c->knots, c->nKnots, c->degree, t), t);
}

// The two directions are looked up independently, each with its own knots, count and degree; U
// comes first in both the span and the parameter arguments.
POINT3D patchAt(const Patch_NURBS* p, double u, double v) {
  return Calcul_Point_Patch_NURBS(p, Indice_Segment(p->knotsU, p->nKnotsU, p->degreeU, u),
                                  Indice_Segment(p->knotsV, p->nKnotsV, p->degreeV, v), u, v);
}

// The worst error, relative to r, of points meant to lie on the circle of
// radius r about centre in the plane z = centre.z; and the total angle the
// points turn through, which must be the arc's (a curve stuck at one point
// would lie on the circle too).
struct CircleError {
  double worst = 0;
  // A signed sum in radians, positive when the points run counterclockwise, so a curve traced the
  // wrong way fails as well.
  double turned = 0;
};

// Folds one more point into e. Points must come in parameter order, and *lastAngle must be NAN
// before the first one, which then only sets the starting angle.
void onCircle(CircleError* e, POINT3D p, POINT3D centre, double r, double* lastAngle) {
  double dx = double(p.x) - centre.x, dy = double(p.y) - centre.y;
  e->worst = std::max(e->worst, std::abs(std::hypot(dx, dy) - r) / r);
  // Leaving the plane counts as an error too, on the same relative scale as the radius.
  e->worst = std::max(e->worst, std::abs(double(p.z) - centre.z) / r);
  double a = std::atan2(dy, dx);
  // The remainder brings the step into [-pi, pi], which undoes the jump of atan2 at the negative x
  // axis: from 3.1 to -3.1 the raw difference is -6.2 but the step is about +0.083. Neighbouring
  // samples must therefore lie less than half a turn apart.
  if (!std::isnan(*lastAngle)) e->turned += std::remainder(a - *lastAngle, 2 * GK_PI);
  *lastAngle = a;
}

// ---- Closed forms ------------------------------------------------------------------

struct ClosedForm {
  std::string name;
  // Makes its record, evaluates it, frees it; answers the worst error
  // relative to the case's size.
  std::function<double()> worstError;
};

// Builds the list without evaluating anything: records are made and freed inside each lambda when
// it is called. The cases made in the radius loop capture by value, because r and centre are gone
// by the time they run.
std::vector<ClosedForm> closedForms() {
  std::vector<ClosedForm> cases;

  cases.push_back({"degree 1 is its polyline", [] {
                     std::vector<POINT3D> pts = {{0, 0, 0}, {3, 1, -2}, {4, 5, 1}, {-2, 6, 0}, {-3, -1, 7}};
                     // Five points of degree 1 need 5 + 1 + 1 = 7 knots. The spans have unequal
                     // lengths, so an evaluator that assumed even spacing would miss the polyline.
                     NURBS* c = testCurve(1, pts, {}, {0, 0, 1, 3, 3.5, 6, 6});
                     double worst = 0;
                     // Span s runs from knots[s] to knots[s + 1] and joins pts[s - 1] to pts[s].
                     // For s = 2 and t = 2, f is 0.5 and the point is (3.5, 3, -0.5), midway
                     // between the second and third points. The span is passed explicitly, so a
                     // shared knot is evaluated from both sides.
                     for (int32_t s = 1; s <= 4; s++) {
                       for (double t : params(c->knots[s], c->knots[s + 1], 50)) {
                         double f = (t - c->knots[s]) / (c->knots[s + 1] - c->knots[s]);
                         POINT3D want = blend({{1 - f, pts[size_t(s) - 1]}, {f, pts[size_t(s)]}});
                         // 10 is a rough size of the figure and turns the distance into a relative
                         // error; the other cases divide by their own size likewise.
                         worst = std::max(worst, dist(Calcul_Point_Segment_NURBS(c, s, t), want) / 10);
                       }
                     }
                     Free_NURBS(c);
                     return worst;
                   }});

  cases.push_back({"one clamped span of degree 2 on [2, 5]", [] {
                     std::vector<POINT3D> p = {{1, 2, 3}, {4, -1, 0}, {-2, 5, 2}};
                     NURBS* c = testCurve(2, p, {}, {2, 2, 2, 5, 5, 5});
                     double worst = 0;
                     for (double t : params(2, 5, 1000)) {
                       // Maps [2, 5] onto [0, 1], where a single clamped span reduces to the
                       // Bernstein form. At t = 3.5, s is 0.5, the factors are 1/4, 1/2, 1/4, and
                       // the point is (1.75, 1.25, 1.25).
                       double s = (t - 2) / 3;
                       POINT3D want = blend({{(1 - s) * (1 - s), p[0]}, {2 * s * (1 - s), p[1]}, {s * s, p[2]}});
                       worst = std::max(worst, dist(Calcul_Point_Segment_NURBS(c, 2, t), want) / 5);
                     }
                     Free_NURBS(c);
                     return worst;
                   }});

  cases.push_back({"one clamped span of degree 3 on [-1, 3]", [] {
                     std::vector<POINT3D> p = {{0, 0, 0}, {1, 4, -1}, {5, -3, 2}, {6, 1, 8}};
                     NURBS* c = testCurve(3, p, {}, {-1, -1, -1, -1, 3, 3, 3, 3});
                     double worst = 0;
                     for (double t : params(-1, 3, 1000)) {
                       // The same mapping for the cubic: t = 1 gives s = 0.5 and the factors 1/8,
                       // 3/8, 3/8, 1/8, hence x = 3.
                       double s = (t + 1) / 4, q = 1 - s;
                       POINT3D want =
                           blend({{q * q * q, p[0]}, {3 * s * q * q, p[1]}, {3 * s * s * q, p[2]}, {s * s * s, p[3]}});
                       worst = std::max(worst, dist(Calcul_Point_Segment_NURBS(c, 3, t), want) / 8);
                     }
                     Free_NURBS(c);
                     return worst;
                   }});

  for (double r : {0.01, 0.37, 1.0, 42.0, 1000.0}) {
    // The centre is off the origin by a few radii: float coordinates then
    // carry the same relative precision at every radius.
    const POINT3D centre = {float(2.5 * r), float(-1.25 * r), float(0.75 * r)};
    const std::string at = " r " + std::to_string(r);

    cases.push_back({"rational quarter circle" + at, [=] {
                       const POINT3D c = centre;
                       const float rf = float(r);
                       // The middle control point is the corner where the end tangents meet, and
                       // its weight is the cosine of half the arc, cos 45 degrees. Halfway, the
                       // weighted factors are 0.25, 0.3536 and 0.25, so x lies (0.25 + 0.3536) /
                       // 0.8536 = 0.7071 radii from the centre, as on a circle.
                       NURBS* q = testCurve(2, {{c.x + rf, c.y, c.z}, {c.x + rf, c.y + rf, c.z}, {c.x, c.y + rf, c.z}},
                                            {1, std::sqrt(0.5), 1}, {3, 3, 3, 7, 7, 7});
                       CircleError e;
                       double last = NAN;
                       for (double t : params(3, 7, 10000)) onCircle(&e, Calcul_Point_Segment_NURBS(q, 2, t), c, r, &last);
                       Free_NURBS(q);
                       // The turning error is in radians and already independent of r, so it can
                       // be compared directly with the relative distance error.
                       return std::max(e.worst, std::abs(e.turned - GK_PI / 2));
                     }});

    cases.push_back({"9-point full circle" + at, [=] {
                       NURBS* c = testCircle(r, centre);
                       CircleError e;
                       double last = NAN;
                       // Sampling [0, 4] crosses all the spans of the circle, so the joints
                       // between its arcs are covered and the curve must close after one full
                       // turn.
                       for (double t : params(0, 4, 10000)) onCircle(&e, curveAt(c, t), centre, r, &last);
                       Free_NURBS(c);
                       return std::max(e.worst, std::abs(e.turned - 2 * GK_PI));
                     }});

    cases.push_back({"degree (2, 1) patch is a cylinder" + at, [=] {
                       // Rows run round the circle (U); the two columns are its
                       // bottom and top (V), on V knots [-2, 5].
                       const double h = 3 * r;
                       // The control net is stored row by row: for each ring point its bottom
                       // copy, then its top copy, which gives 9 rows of 2 columns.
                       std::vector<POINT3D> ring = testCirclePoints(r, centre), control;
                       std::vector<double> weights;
                       for (size_t i = 0; i < ring.size(); i++) {
                         control.push_back(ring[i]);
                         control.push_back({ring[i].x, ring[i].y, float(centre.z + h)});
                         // Both points of a row get the same weight. The weights then cancel along
                         // V, and the height stays linear in v; unequal ones would bend it.
                         weights.insert(weights.end(), 2, testCircleWeights()[i]);
                       }
                       Patch_NURBS* p = testPatch(2, 1, 9, 2, control, weights, testCircleKnots(), {-2, -2, 5, 5});
                       double worst = 0;
                       for (double v : params(-2, 5, 100)) {
                         CircleError e;
                         double last = NAN;
                         // The expected height for this v: v = 1.5 gives (1.5 + 2) / 7 = 0.5, half
                         // of h.
                         const double z = centre.z + h * (v + 2) / 7;
                         for (double u : params(0, 4, 100)) {
                           POINT3D got = patchAt(p, u, v);
                           // The centre's z replaces the point's own, so onCircle judges the
                           // radius and the turn alone; the height is compared on the next line.
                           onCircle(&e, {got.x, got.y, centre.z}, centre, r, &last);
                           worst = std::max(worst, std::abs(double(got.z) - z) / r);
                         }
                         worst = std::max({worst, e.worst, std::abs(e.turned - 2 * GK_PI)});
                       }
                       Free_Patch_NURBS(p);
                       return worst;
                     }});
  }

  cases.push_back({"degree (1, 1) patch is bilinear", [] {
                     // Row i is the U index: the corners are not symmetric, so a
                     // transposed index would show.
                     const POINT3D p00{0, 0, 0}, p01{0, 4, 1}, p10{3, 0, -2}, p11{5, 6, 7};
                     Patch_NURBS* p = testPatch(1, 1, 2, 2, {p00, p01, p10, p11}, {}, {1, 1, 3, 3}, {-1, -1, 0.5, 0.5});
                     double worst = 0;
                     for (double u : params(1, 3, 100)) {
                       for (double v : params(-1, 0.5, 100)) {
                         // At u = 2 and v = -0.25 both s and q are 0.5, and the patch must pass
                         // through the mean of its corners, (2, 2.5, 1.5).
                         const double s = (u - 1) / 2, q = (v + 1) / 1.5;
                         POINT3D want = blend(
                             {{(1 - s) * (1 - q), p00}, {(1 - s) * q, p01}, {s * (1 - q), p10}, {s * q, p11}});
                         worst = std::max(worst, dist(Calcul_Point_Patch_NURBS(p, 1, 1, u, v), want) / 10);
                       }
                     }
                     Free_Patch_NURBS(p);
                     return worst;
                   }});
  return cases;
}

using NurbsEval = ShapeTest;

TEST_F(NurbsEval, ClosedForms) {
  for (const ClosedForm& c : closedForms()) {
    SCOPED_TRACE(c.name);
    // The bound is about eight times the float epsilon of 1.2e-7, which leaves room for a few
    // roundings and little else.
    EXPECT_LE(c.worstError(), 1e-6);
  }
}

TEST_F(NurbsEval, ReversedCurveRunsBackwards) {
  const POINT3D centre{3, -2, 1};
  NURBS* c = testCircle(2, centre);
  // Overwrites the cached points with their own index, so that their order is visible after the
  // reversal: entry 0 must then hold the last index.
  for (int32_t i = 0; i < c->nKnots; i++) c->knotPoints[i] = {float(i), 0, 0};
  NURBS* r = Affecter_NURBS(c);
  Inverser_NURBS(r);
  // Reversal mirrors the knots inside the same interval, so the curve keeps its domain [0, 4].
  EXPECT_EQ(r->knots[0], 0);
  EXPECT_EQ(r->knots[r->nKnots - 1], 4);
  EXPECT_EQ(r->knotPoints[0].x, float(c->nKnots - 1));
  double worst = 0;
  // Parameter 4 - t on the reversed curve must give the point of t on the original. The bound is
  // 1e-6 relative to the radius of 2.
  for (double t : params(0, 4, 1001)) worst = std::max(worst, dist(curveAt(r, 4 - t), curveAt(c, t)));
  EXPECT_LE(worst, 2e-6);
  // Reversing twice must restore the record, cached points included, and a null curve must be
  // accepted.
  Inverser_NURBS(r);
  EXPECT_TRUE(Equal_NURBS(r, c));
  Inverser_NURBS(nullptr);
  Free_NURBS(r);
  Free_NURBS(c);
}

TEST_F(NurbsEval, ReversedCurveKeepsKnotsWhoseEndsOverflow) {
  // Knots from 0.25 to 0.85 of the largest double: first + last is past it.
  NURBS* c = testCircle(1, {0, 0, 0});
  const int32_t m = c->nKnots;
  // The sum of the end knots is 1.1 times DBL_MAX, which is infinite, so a mirror formed as (first
  // + last) - knot would lose every value. The difference of the ends is 0.6 times DBL_MAX and
  // still fits, which is why the validator accepts the curve.
  for (int32_t i = 0; i < m; i++) c->knots[i] = 0.25 * DBL_MAX + c->knots[i] * (0.15 * DBL_MAX);
  ASSERT_TRUE(gkNurbsCheck(c));
  NURBS* r = Affecter_NURBS(c);
  Inverser_NURBS(r);
  EXPECT_TRUE(gkNurbsCheck(r));
  EXPECT_DOUBLE_EQ(r->knots[0], c->knots[0]);
  EXPECT_DOUBLE_EQ(r->knots[m - 1], c->knots[m - 1]);
  // Knot m - 1 - i of the reversed curve corresponds to knot i of the original, so the shape is
  // compared without forming a mirrored parameter here.
  for (int32_t i = 0; i < m; i++)
    EXPECT_LE(dist(curveAt(r, r->knots[m - 1 - i]), curveAt(c, c->knots[i])), 1e-5) << i;
  Free_NURBS(r);
  Free_NURBS(c);
}

// ---- Spans ---------------------------------------------------------------------------

using NurbsSpans = ShapeTest;

TEST_F(NurbsSpans, DegreeTwoCurvesOfThreeToSixPoints) {
  for (int32_t n = 3; n <= 6; n++) {
    SCOPED_TRACE(n);
    NURBS* c = Allouer_NURBS(n, 2);
    // The knot count is points + degree + 1. Spans are numbered by the index of their left knot,
    // from the degree up to n - 1, and lastSpanBound is one past the last.
    EXPECT_EQ(c->nKnots, n + 3);
    EXPECT_EQ(c->firstSpan, 2);
    EXPECT_EQ(c->lastSpanBound, n);
    // Knots 0 0 0 1 .. n-3 n-2 n-2 n-2: span s runs over [s - 2, s - 1].
    std::vector<double> k = testClampedKnots(n, 2, 0, n - 2);
    std::copy(k.begin(), k.end(), c->knots);
    EXPECT_TRUE(gkNurbsCheck(c));
    // With n = 5 the knots are 0 0 0 1 2 3 3 3. Span 3 covers [1, 2], so both 1 and 1.5 must give
    // 3: a knot belongs to the span that it starts.
    for (int32_t s = 2; s <= n - 1; s++) {
      EXPECT_EQ(Indice_Segment(c->knots, c->nKnots, 2, s - 2), s) << "at its first knot";
      EXPECT_EQ(Indice_Segment(c->knots, c->nKnots, 2, s - 1.5), s) << "inside";
    }
    EXPECT_EQ(Indice_Segment(c->knots, c->nKnots, 2, n - 2), n - 1) << "the end belongs to the last span";
    // Values outside the knots go to the nearest end span, and NaN, which compares false with
    // everything, must still give a usable span: the first.
    EXPECT_EQ(Indice_Segment(c->knots, c->nKnots, 2, -7), 2);
    EXPECT_EQ(Indice_Segment(c->knots, c->nKnots, 2, n + 40), n - 1);
    EXPECT_EQ(Indice_Segment(c->knots, c->nKnots, 2, NAN), 2);
    Free_NURBS(c);
  }
}

TEST_F(NurbsSpans, MultipleKnots) {
  // Degree 3: a single knot 1, a double 2, a triple 3, clamped ends 0 and 4.
  const std::vector<double> k = {0, 0, 0, 0, 1, 2, 2, 3, 3, 3, 4, 4, 4, 4};
  const int32_t m = int32_t(k.size());
  // Any index inside a run of equal knots gives the length of the whole run, as 5 and 6 do for the
  // double knot 2. Indices outside the array give 0.
  struct {
    int32_t index, multiplicity;
  } mults[] = {{0, 4}, {3, 4}, {4, 1}, {5, 2}, {6, 2}, {7, 3}, {9, 3}, {13, 4}, {-1, 0}, {14, 0}};
  for (auto c : mults) EXPECT_EQ(Multiplicite_Noeud(k.data(), m, c.index), c.multiplicity) << c.index;
  // At a repeated knot the span starts at the last copy, the one followed by a larger knot: value
  // 2 gives 6 and value 3 gives 9. The end value 4 stays in span 9, because nothing follows it.
  struct {
    double value;
    int32_t span;
  } spans[] = {{0, 3}, {0.5, 3}, {1, 4}, {2, 6}, {2.5, 6}, {3, 9}, {4, 9}, {-1, 3}, {9, 9}};
  for (auto c : spans) EXPECT_EQ(Indice_Segment(k.data(), m, 3, c.value), c.span) << c.value;
  // Zero-length spans at the end: the end belongs to the last span that has
  // a length.
  const std::vector<double> tail = {0, 0, 0, 1, 1, 1, 1};
  // Four points of degree 2 allow spans 2 and 3, but span 3 runs from 1 to 1, so the search has to
  // step back to 2.
  EXPECT_EQ(Indice_Segment(tail.data(), 7, 2, 1), 2);
  // No span at all.
  EXPECT_EQ(Indice_Segment(k.data(), 7, 3, 0), -1);
  EXPECT_EQ(Indice_Segment(nullptr, m, 3, 0), -1);
  EXPECT_EQ(Multiplicite_Noeud(nullptr, m, 0), 0);
}

TEST_F(NurbsSpans, ValidatorRefusesEachBrokenRule) {
  using CurveBreak = std::function<void(NURBS*)>;
  // Where a change would upset other fields, most entries adjust those too, so that the named rule
  // is what fails. Degree 0, for instance, also resets the knot count and the first span to values
  // that match it.
  const std::pair<const char*, CurveBreak> curveBreaks[] = {
      {"degree 0", [](NURBS* c) { c->degree = 0, c->nKnots = c->nControl + 1, c->firstSpan = 0; }},
      {"degree 16", [](NURBS* c) { c->degree = 16, c->firstSpan = 16; }},
      {"knot count", [](NURBS* c) { c->nKnots--; }},
      {"first span", [](NURBS* c) { c->firstSpan = 3; }},
      {"last span bound", [](NURBS* c) { c->lastSpanBound = 8; }},
      {"too few points", [](NURBS* c) { c->nControl = 2, c->nKnots = 5, c->lastSpanBound = 2; }},
      {"negative count", [](NURBS* c) { c->nControl = -3, c->nKnots = 0, c->lastSpanBound = -3; }},
      {"counts past the arrays", [](NURBS* c) { c->nControl = 900, c->nKnots = 903, c->lastSpanBound = 900; }},
      {"knots decreasing", [](NURBS* c) { c->knots[5] = 0.5; }},
      {"knot not finite", [](NURBS* c) { c->knots[11] = INFINITY; }},
      {"knot NaN", [](NURBS* c) { c->knots[4] = NAN; }},
      // The knots' differences would overflow: the blends turned into NaN.
      {"knots spanning more than a double",
       [](NURBS* c) {
         // Maps knots 0 .. 4 to -0.9 .. 0.9 times DBL_MAX. Each one is finite, yet last - first is
         // 1.8 times DBL_MAX and overflows.
         for (int32_t i = 0; i < c->nKnots; i++) c->knots[i] = (c->knots[i] / 2 - 1) * 0.9 * DBL_MAX;
       }},
      {"weight 0", [](NURBS* c) { c->weights[3] = 0; }},
      {"weight negative", [](NURBS* c) { c->weights[8] = -1; }},
      {"weight past float", [](NURBS* c) { c->weights[1] = 1e300; }},
      // A weighted coordinate would lose every digit to underflow: the
      // curve's points would leave its control points' hull.
      {"weight below float", [](NURBS* c) { c->weights[2] = 1e-300; }},
      {"weight NaN", [](NURBS* c) { c->weights[0] = NAN; }},
      {"control point not finite", [](NURBS* c) { c->control[6].y = INFINITY; }},
      {"cached point NaN", [](NURBS* c) { c->knotPoints[2].z = NAN; }},
      {"no control points", [](NURBS* c) { Free(c->control), c->control = nullptr; }},
      {"no cache", [](NURBS* c) { Free(c->knotPoints), c->knotPoints = nullptr; }},
  };
  // The unbroken record must pass first; otherwise the refusals below would prove nothing.
  NURBS* good = testCircle(1, {0, 0, 0});
  EXPECT_TRUE(gkNurbsCheck(good));
  for (const auto& [name, breakIt] : curveBreaks) {
    // Each break works on a fresh copy, so damage does not add up. The broken copy is also handed
    // to Free_NURBS, which must cope with wrong counts and null arrays.
    NURBS* c = Affecter_NURBS(good);
    breakIt(c);
    EXPECT_FALSE(gkNurbsCheck(c)) << name;
    Free_NURBS(c);
  }
  EXPECT_FALSE(gkNurbsCheck(nullptr));
  NURBS* empty = New_NURBS(2);
  EXPECT_FALSE(gkNurbsCheck(empty)) << "an empty curve has no span";
  // With no points the count rule still holds: 0 + 2 + 1 = 3 knots.
  EXPECT_EQ(empty->nKnots, 3);
  Free_NURBS(empty);
  Free_NURBS(good);

  using PatchBreak = std::function<void(Patch_NURBS*)>;
  // The base patch has 9 rows and 2 columns, so weight 17 is the last one, and testing it shows
  // that the check reaches the end of the array.
  const std::pair<const char*, PatchBreak> patchBreaks[] = {
      {"degree V 0", [](Patch_NURBS* p) { p->degreeV = 0, p->nKnotsV = p->cols + 1, p->firstSpanV = 0; }},
      {"too few columns", [](Patch_NURBS* p) { p->cols = 1, p->nKnotsV = 3, p->lastSpanBoundV = 1; }},
      {"U knot count", [](Patch_NURBS* p) { p->nKnotsU++; }},
      {"last V span bound", [](Patch_NURBS* p) { p->lastSpanBoundV = 3; }},
      {"rows past the arrays", [](Patch_NURBS* p) { p->rows = 90, p->nKnotsU = 93, p->lastSpanBoundU = 90; }},
      {"rows times cols past the limit",
       [](Patch_NURBS* p) {
         // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits, so a product taken in that width
         // would look small. The knot counts and span bounds are set to match, leaving the size as
         // the broken rule.
         p->rows = p->cols = 1 << 16;
         p->nKnotsU = p->rows + p->degreeU + 1, p->nKnotsV = p->cols + p->degreeV + 1;
         p->lastSpanBoundU = p->rows, p->lastSpanBoundV = p->cols;
       }},
      {"U knots decreasing", [](Patch_NURBS* p) { p->knotsU[3] = -1; }},
      {"V knot NaN", [](Patch_NURBS* p) { p->knotsV[0] = NAN; }},
      {"U knots spanning more than a double",
       [](Patch_NURBS* p) { p->knotsU[0] = -DBL_MAX, p->knotsU[p->nKnotsU - 1] = DBL_MAX; }},
      {"last weight 0", [](Patch_NURBS* p) { p->weights[17] = 0; }},
      {"weight below float", [](Patch_NURBS* p) { p->weights[4] = 4.9e-324; }},
      {"control point NaN", [](Patch_NURBS* p) { p->control[9].x = NAN; }},
      {"no weights", [](Patch_NURBS* p) { Free(p->weights), p->weights = nullptr; }},
  };
  // The validator looks at counts and values, not at shape, so 18 coincident points make an
  // acceptable patch.
  std::vector<POINT3D> control(18, POINT3D{1, 2, 3});
  Patch_NURBS* patch = testPatch(2, 1, 9, 2, control, {}, testCircleKnots(), {0, 0, 1, 1});
  EXPECT_TRUE(gkPatchCheck(patch));
  for (const auto& [name, breakIt] : patchBreaks) {
    Patch_NURBS* p = Affecter_Patch_NURBS(patch);
    breakIt(p);
    EXPECT_FALSE(gkPatchCheck(p)) << name;
    Free_Patch_NURBS(p);
  }
  EXPECT_FALSE(gkPatchCheck(nullptr));
  Free_Patch_NURBS(patch);
}

TEST_F(NurbsSpans, EvaluatorsClampSpansAndParametersAndNeverReadPastAnArray) {
  NURBS* c = testCircle(1, {0, 0, 0});
  const POINT3D start = Calcul_Point_Segment_NURBS(c, 2, 0);
  const POINT3D end = Calcul_Point_Segment_NURBS(c, 8, 4);  // spans 2 .. 8
  // Span 4 covers [1, 2], the second quarter of the circle: its middle lies at 135 degrees and its
  // end at 180.
  const POINT3D at135 = Calcul_Point_Segment_NURBS(c, 4, 1.5);
  const POINT3D at180 = Calcul_Point_Segment_NURBS(c, 4, 2);
  // The span is clamped to 2 .. 8 first, then t to the ends of that span. That is why t = 9 in
  // span 4 gives the point at 2 and not the end of the curve.
  struct {
    int32_t span;
    double t;
    POINT3D want;
  } curveCases[] = {
      {-4, -1, start},    {0, 0, start}, {2, NAN, start}, {2, -INFINITY, start}, {9, 4, end},
      {99, 4, end},       {8, 1e300, end},
      {4, 9, at180},      // past its span: the span's end
      {5, 1.5, at180},    // a span of no length: the point at its knot
  };
  for (const auto& k : curveCases) {
    // A NaN distance fails this comparison, so a NaN that leaked out of the evaluator would be
    // noticed.
    EXPECT_LE(dist(Calcul_Point_Segment_NURBS(c, k.span, k.t), k.want), 1e-6) << k.span << " " << k.t;
  }
  // Ties the reference points to known positions on the unit circle; without this, the cases above
  // could agree on a wrong point.
  EXPECT_NEAR(start.x, 1, 1e-6);
  EXPECT_NEAR(at135.x, -1 / std::sqrt(2.0), 1e-6);
  EXPECT_NEAR(at180.x, -1, 1e-6);

  // A record whose counts outgrow its arrays, or break the knot count rule,
  // gives the origin without reading (ASan would see a read past a block).
  NURBS* broken = Affecter_NURBS(c);
  // 400 + 2 + 1 = 403 keeps the knot count rule, so the size of the arrays is what must stop the
  // evaluation.
  broken->nControl = 400, broken->nKnots = 403;
  POINT3D origin = Calcul_Point_Segment_NURBS(broken, 300, 2);
  EXPECT_EQ(origin.x, 0);
  // Here the counts fit the arrays, but 9 points of degree 2 need 12 knots, not 11. On the intact
  // circle y at 3.5 is about -0.71, so 0 shows the refusal.
  broken->nControl = 9, broken->nKnots = 11;
  EXPECT_EQ(Calcul_Point_Segment_NURBS(broken, 8, 3.5).y, 0);
  EXPECT_EQ(Calcul_Point_Segment_NURBS(nullptr, 2, 0).x, 0);
  Free_NURBS(broken);

  std::vector<POINT3D> grid;
  for (int i = 0; i < 3; i++) {
    // The product i * j in z makes the far corner (2, 3, 6), and the unequal row and column counts
    // would expose swapped directions.
    for (int j = 0; j < 4; j++) grid.push_back({float(i), float(j), float(i * j)});
  }
  Patch_NURBS* p = testPatch(1, 2, 3, 4, grid, {}, {0, 0, 1, 2, 2}, {0, 0, 0, 1, 2, 2, 2});
  const POINT3D corner = Calcul_Point_Patch_NURBS(p, 1, 2, 0, 0);
  const POINT3D far = Calcul_Point_Patch_NURBS(p, 2, 3, 2, 2);
  EXPECT_EQ(corner.x, 0);
  EXPECT_EQ(far.z, 6);
  // Covers spans below and above the range, a NaN parameter, and parameters far past the end. NAN
  // is a float, and the cast keeps the tuples in the list of one type.
  for (auto [us, vs, u, v, want] : {std::tuple{-9, -9, -1.0, -1.0, corner}, std::tuple{1, 2, double(NAN), 0.0, corner},
                                    std::tuple{40, 40, 5.0, 5.0, far}, std::tuple{2, 3, 1e300, 1e300, far}}) {
    EXPECT_LE(dist(Calcul_Point_Patch_NURBS(p, us, vs, u, v), want), 1e-6) << us << " " << vs;
  }
  // 30 + 1 + 1 = 32 keeps the U count rule, so again the array size must refuse. The intact patch
  // has x = 1 at u = 1, which tells the origin apart.
  p->rows = 30, p->nKnotsU = 32;
  EXPECT_EQ(Calcul_Point_Patch_NURBS(p, 20, 2, 1, 1).x, 0);
  Free_Patch_NURBS(p);
  Free_NURBS(c);
}

}  // namespace
