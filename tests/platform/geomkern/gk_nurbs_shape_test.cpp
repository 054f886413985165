// NURBS curves and patches as shapes: the counts of their conversions,
// closed curves, ownership of the record, the rebuild after an edit, the
// control polygons and the spans a selection moves.
#include "geomkern/gk_nurbs_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "geomkern/gk_mem.h"
#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_occur.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_vec.h"
#include "gk_facet_checks.h"
#include "gk_shape_fixture.h"
#include "support/testnurbs.h"

namespace {

// x equals the index, so neighbours never coincide and the two ends differ, which makes a curve on
// these points open.
std::vector<POINT3D> zigzag(int32_t n) {
  std::vector<POINT3D> pts;
  for (int32_t i = 0; i < n; i++) pts.push_back({float(i), float(i % 2), float(i % 3) - 1});
  return pts;
}

// A patch of rows x cols control points on a bumpy grid, clamped uniform.
Patch_NURBS* bumpy(int32_t du, int32_t dv, int32_t rows, int32_t cols) {
  // Control points are stored row by row, so (i, j) is at i * cols + j. x is the row, z the column
  // and y alternates between 0 and 1.
  std::vector<POINT3D> control;
  for (int32_t i = 0; i < rows; i++) {
    for (int32_t j = 0; j < cols; j++) control.push_back({float(i), float((i + j) % 2), float(j)});
  }
  // U knots run over 0 to 1 and V knots over 0 to 2, so the two directions cannot be swapped
  // unnoticed.
  return testPatch(du, dv, rows, cols, control, {}, testClampedKnots(rows, du, 0, 1), testClampedKnots(cols, dv, 0, 2));
}

// The tolerance is 0, so the coordinates must agree exactly. The counts are compared first, or the
// loop could read past the end of b.
bool samePoints(const GEN3D* a, const GEN3D* b) {
  if (a->rep.nPoints != b->rep.nPoints) return false;
  for (int32_t i = 0; i < a->rep.nPoints; i++) {
    if (!Egal_POINT3D_xx(a->rep.points[i], b->rep.points[i], 0)) return false;
  }
  return true;
}

using NurbsConversion = ShapeTest;

TEST_F(NurbsConversion, CurveCounts) {
  struct Case {
    std::string what;
    int32_t degree;
    std::vector<POINT3D> control;
    std::vector<double> weights, knots;
    int32_t steps;
    // An open curve has steps samples per span of non-zero length, plus the last knot. Six points
    // of degree 2 make 4 spans: 4 * 5 + 1 = 21 points and 20 edges. With the double knot only 2
    // spans have a length: 2 * 4 + 1 = 9. A closed curve leaves out the sample that repeats its
    // start, so the circle has 4 * 5 = 20 points and as many edges.
    int32_t points, edges;
    bool open;
  };
  const Case cases[] = {
      {"3 points, one span", 2, zigzag(3), {}, testClampedKnots(3, 2, 0, 1), 5, 6, 5, true},
      {"6 points of degree 2", 2, zigzag(6), {}, testClampedKnots(6, 2, 0, 4), 5, 21, 20, true},
      {"6 points of degree 3, 20 steps", 3, zigzag(6), {}, testClampedKnots(6, 3, 0, 3), 20, 61, 60, true},
      {"degree 1 is its polyline, 1 step", 1, zigzag(7), {}, testClampedKnots(7, 1, 0, 6), 1, 7, 6, true},
      {"a double knot adds no span", 2, zigzag(5), {}, {0, 0, 0, 1, 1, 2, 2, 2}, 4, 9, 8, true},
      {"the circle drops its repeated sample", 2, testCirclePoints(3, {1, 2, 3}), testCircleWeights(),
       testCircleKnots(), 5, 20, 20, false},
      {"a closed circle of one step a span", 2, testCirclePoints(3, {1, 2, 3}), testCircleWeights(), testCircleKnots(),
       1, 4, 4, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The shape takes over the curve, so only the shape is freed at the end of the round.
    GEN3D* s = NURBS_to_REP3D_2(testCurve(k.degree, k.control, k.weights, k.knots), k.steps);
    ASSERT_NE(s, nullptr);
    // Only the kind, shown and open bits are compared; other status bits may hold anything.
    EXPECT_EQ(s->status & (GK_KIND_MASK | GK_ST_SHOWN | GK_ST_OPEN),
              GK_KIND_CURVE | GK_ST_SHOWN | (k.open ? uint32_t(GK_ST_OPEN) : 0u));
    EXPECT_EQ(s->rep.nPoints, k.points);
    EXPECT_EQ(s->rep.nEdges, k.edges);
    EXPECT_EQ(s->rep.nFaces, 0);
    EXPECT_EQ(s->rangeU, k.steps);
    EXPECT_EQ(s->rangeV, 0);
    EXPECT_EQ(occurGetMax(s), int32_t(k.control.size())) << "the control points are the occurrences";
    // The ends of an open curve are its clamped end points.
    const POINT3D first = s->rep.points[0], last = s->rep.points[s->rep.nPoints - 1];
    EXPECT_TRUE(Egal_POINT3D_xx(first, k.control.front(), 1e-6));
    // On a closed curve the last stored point is one step short of the start, so it does not match
    // the last control point.
    if (k.open) {
      EXPECT_TRUE(Egal_POINT3D_xx(last, k.control.back(), 1e-6));
    }
    EXPECT_TRUE(Egal_POINT3D(Base_GEN3D(s), first));
    BOX box;
    Limit_GEN3D(s, &box);
    // The box is computed afresh and compared byte by byte, so the stored one must be exactly what
    // Limit_GEN3D gives.
    EXPECT_EQ(std::memcmp(&box, &s->box, sizeof box), 0) << "the box is made";
    Free_GEN3D(s);
  }
}

TEST_F(NurbsConversion, PatchCounts) {
  struct Case {
    std::string what;
    int32_t du, dv, rows, cols, stepsU, stepsV;
    // Each direction has spans * steps + 1 samples. For degree (2, 1) on 9 x 2 points, U has 7
    // spans of 3 steps, 22 samples, and V has 1 span of 2 steps, 3 samples.
    int32_t gridU, gridV;  // samples along U and V
  };
  const Case cases[] = {
      {"bilinear, one step", 1, 1, 2, 2, 1, 1, 2, 2},      {"bilinear, 5 by 3 steps", 1, 1, 2, 2, 5, 3, 6, 4},
      {"(2, 1) of 9 x 2", 2, 1, 9, 2, 3, 2, 22, 3},        {"(2, 2) of 4 x 6", 2, 2, 4, 6, 5, 5, 11, 21},
      {"(3, 2) of 5 x 3, 1 step", 3, 2, 5, 3, 1, 1, 3, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    GEN3D* s = PATCH_NURBS_to_REP3D_2(bumpy(k.du, k.dv, k.rows, k.cols), k.stepsU, k.stepsV);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->status & (GK_KIND_MASK | GK_ST_SHOWN), GK_KIND_FACETS | GK_ST_SHOWN);
    EXPECT_EQ(s->rep.nPoints, k.gridU * k.gridV);
    EXPECT_EQ(s->rep.nFaces, (k.gridU - 1) * (k.gridV - 1));
    EXPECT_EQ(s->rep.faceWords, 5 * s->rep.nFaces) << "quads only";
    // Each of the gridU rows has gridV - 1 edges and each of the gridV columns has gridU - 1, with
    // shared sides counted once. A 22 x 3 grid has 22 * 2 + 3 * 21 = 107.
    EXPECT_EQ(s->rep.nEdges, k.gridU * (k.gridV - 1) + k.gridV * (k.gridU - 1));
    EXPECT_EQ(s->rangeU, k.stepsU);
    EXPECT_EQ(s->rangeV, k.stepsV);
    expectEdgesAreTheSides(s);
    // Grid point (i, j) is the i-th U sample and the j-th V sample: the
    // corners are the corner control points, V varying fastest.
    const Patch_NURBS* p = s->patch;
    const POINT3D* g = s->rep.points;
    EXPECT_TRUE(Egal_POINT3D_xx(g[0], p->control[0], 1e-6));
    EXPECT_TRUE(Egal_POINT3D_xx(g[k.gridV - 1], p->control[k.cols - 1], 1e-6));
    EXPECT_TRUE(Egal_POINT3D_xx(g[(k.gridU - 1) * k.gridV], p->control[(k.rows - 1) * k.cols], 1e-6));
    EXPECT_TRUE(Egal_POINT3D_xx(g[k.gridU * k.gridV - 1], p->control[k.rows * k.cols - 1], 1e-6));
    // Each quad faces along dS/du x dS/dv: on this grid u runs along x
    // and v along z, so faces look towards -y.
    for (const Face& f : facesOf(s)) EXPECT_LT(normalOf(s, f).y, 0);
    Free_GEN3D(s);
  }
}

TEST_F(NurbsConversion, GridPointsAreThePatchsPointsBitForBit) {
  // Drawing evaluates patch points one by one; the shape's grid must hold
  // the very same floats at the same parameters (span by span, k0 + j step,
  // then the last knot).
  Patch_NURBS* patch = bumpy(2, 3, 5, 6);
  // Weights vary between 0.5 and 1.5, which makes the patch truly rational. They are set before
  // the conversion, so the grid is computed from them.
  for (int32_t i = 0; i < 30; i++) patch->weights[i] = 0.5 + (i * 7 % 11) / 10.0;
  const int32_t stepsU = 3, stepsV = 4;
  GEN3D* s = PATCH_NURBS_to_REP3D_2(patch, stepsU, stepsV);
  ASSERT_NE(s, nullptr);
  // Lists the span and parameter of each sample in one direction. The parameter is computed as
  // start + j * step and not by repeated addition, which would round differently and break the
  // bitwise comparison.
  auto samples = [](const double* k, int32_t degree, int32_t n, int32_t steps) {
    std::vector<std::pair<int32_t, double>> out;
    for (int32_t span = degree; span < n; span++) {
      const double step = (k[span + 1] - k[span]) / steps;
      for (int32_t j = 0; j < steps; j++) out.push_back({span, k[span] + j * step});
    }
    // The end knot opens no span of its own, so it is evaluated in the last one, n - 1.
    out.push_back({n - 1, k[n]});
    return out;
  };
  const auto us = samples(patch->knotsU, 2, 5, stepsU), vs = samples(patch->knotsV, 3, 6, stepsV);
  // U has 3 spans of 3 steps and V has 3 spans of 4, each plus the end: 10 * 13 = 130 points.
  ASSERT_EQ(s->rep.nPoints, int32_t(us.size() * vs.size()));
  int32_t mismatches = 0;
  for (size_t i = 0; i < us.size(); i++) {
    for (size_t j = 0; j < vs.size(); j++) {
      // The patch now belongs to the shape but is still alive, so it can be evaluated until the
      // shape is freed.
      const POINT3D want = Calcul_Point_Patch_NURBS(patch, us[i].first, vs[j].first, us[i].second, vs[j].second);
      const POINT3D got = s->rep.points[i * vs.size() + j];
      // memcmp also tells 0 from -0, which == would not. Mismatches are added up, so a difference
      // yields one failure and not one per point.
      mismatches += std::memcmp(&want, &got, sizeof want) != 0;
    }
  }
  EXPECT_EQ(mismatches, 0);
  Free_GEN3D(s);
}

TEST_F(NurbsConversion, ShapeOwnsItsRecordAndRefusalsFreeIt) {
  // Made in the heap, converted while a tool's pool is current: the record
  // moves into the shape's pool, so the shape and its record die together.
  Free_GEN3D(Init_GEN3D(GK_KIND_CURVE, nullptr));  // the window's record list now exists
  const size_t before = garbyLiveBlocks();
  // Both records are made before a pool becomes current, so they start out in the heap.
  NURBS* curve = testCircle(1, {0, 0, 0});
  Patch_NURBS* patch = bumpy(2, 2, 3, 3);
  GarbyPool* pool = garbyNew();
  gGarbage = pool;
  GEN3D* c = NURBS_to_REP3D_2(curve, 5);
  GEN3D* p = PATCH_NURBS_to_REP3D_2(patch, 2, 2);
  // Cleared at once, so that later allocations do not land in a pool that is about to be removed.
  gGarbage = nullptr;
  ASSERT_TRUE(c && p);
  // The shape holds the very record it was given, not a copy. A caller must not free that record
  // itself after the conversion.
  EXPECT_EQ(c->curve, curve);
  EXPECT_EQ(p->patch, patch);
  // The arrays inside a record have to move along with it; any left in the heap would outlive the
  // pool and show up in the block count below.
  for (const void* block : {static_cast<const void*>(curve), static_cast<const void*>(curve->knots),
                            static_cast<const void*>(patch), static_cast<const void*>(patch->weights)}) {
    EXPECT_EQ(garbyPoolOf(block), pool);
  }
  // The order matters: the pool's shapes are forgotten first, because removing the pool releases
  // their memory without a Free_GEN3D for each.
  gkShapeForgetPool(pool);
  garbyRemove(pool);
  EXPECT_EQ(garbyLiveBlocks(), before);

  GEN3D* kept = NURBS_to_REP3D_2(testCircle(1, {0, 0, 0}), 5);
  Free_GEN3D(kept);
  EXPECT_EQ(garbyLiveBlocks(), before) << "freeing the shape frees its record";

  // Each row builds its own record inside the call, since a refused conversion frees what it was
  // given and the record cannot be used again.
  struct Refusal {
    const char* what;
    GEN3D* (*convert)(void);
  };
  const Refusal refusals[] = {
      {"a curve that fails the validator",
       [] {
         NURBS* k = testCircle(1, {0, 0, 0});
         // The weight is spoiled after the circle is built, so it is the conversion that meets the
         // negative value.
         k->weights[3] = -1;
         return NURBS_to_REP3D_2(k, 5);
       }},
      {"an empty curve", [] { return NURBS_to_REP3D_2(New_NURBS(2), 5); }},
      {"no step",
       [] {
         return NURBS_to_REP3D_2(testCircle(1, {0, 0, 0}), 0);
       }},
      {"too many steps",
       [] {
         // Four spans of INT32_MAX steps do not fit in 32 bits, so the sample count has to be
         // checked before it is used.
         return NURBS_to_REP3D_2(testCircle(1, {0, 0, 0}), INT32_MAX);
       }},
      {"all knots equal", [] { return NURBS_to_REP3D_2(testCurve(2, zigzag(4), {}, std::vector<double>(7, 1.0)), 5); }},
      {"a patch that fails the validator",
       [] {
         Patch_NURBS* k = bumpy(2, 2, 3, 3);
         // The knots begin 0, -5, which is a decreasing sequence.
         k->knotsV[1] = -5;
         return PATCH_NURBS_to_REP3D_2(k, 5, 5);
       }},
      {"no V step", [] { return PATCH_NURBS_to_REP3D_2(bumpy(1, 1, 2, 2), 3, 0); }},
      {"a grid past the count limit",
       [] {
         // Spans long enough for every step to count: 65537 samples a side.
         Patch_NURBS* k = testPatch(1, 1, 2, 2, zigzag(4), {}, {0, 0, 100, 100}, {0, 0, 100, 100});
         // 65537 * 65537 is 4295098369, just above 2^32. In 32 bits it would wrap to 131073, which
         // looks like a reasonable count.
         return PATCH_NURBS_to_REP3D_2(k, 1 << 16, 1 << 16);
       }},
      {"no patch", [] { return PATCH_NURBS_to_REP3D_2(nullptr, 5, 5); }},
  };
  for (const Refusal& r : refusals) {
    // Emptied for each row, or a text left by an earlier refusal would satisfy the check below.
    eventerror[0] = '\0';
    EXPECT_EQ(r.convert(), nullptr) << r.what;
    EXPECT_NE(eventerror[0], '\0') << r.what << ": no error text";
    EXPECT_EQ(garbyLiveBlocks(), before) << r.what << ": the record was not freed";
  }
}

TEST_F(NurbsConversion, RebuildAfterAnEditChangesFacetsNotCounts) {
  GEN3D* s = Update_Sphere_To_NURBS({0, 0, 0}, 2, 3);
  ASSERT_NE(s, nullptr);
  // Kept as the reference state, because the rebuild changes s in place.
  GEN3D* before = Copy_GEN3D(s);
  // A projected-point array sized for the current count and placed in the shape's pool. The checks
  // below require that the shape still has one after a rebuild, with room for each point.
  s->rep.proj = static_cast<PROJ3D*>(Alloc(size_t(s->rep.nPoints), sizeof(PROJ3D)));
  garbyValid(s->rep.proj, garbyPoolOf(s));
  // Pull an equator control point outwards.
  occurGetPoint(s, 2 * 5 + 2)->x += 3;
  ASSERT_TRUE(Update_Forme_Topo_Diff(s));
  EXPECT_EQ(s->rep.nPoints, before->rep.nPoints);
  EXPECT_EQ(s->rep.nFaces, before->rep.nFaces);
  EXPECT_EQ(s->rep.faceWords, before->rep.faceWords);
  EXPECT_EQ(s->rep.nEdges, before->rep.nEdges);
  // Face words are 4 bytes each. Moving a control point shifts grid points but leaves the faces'
  // indices as they were.
  EXPECT_EQ(std::memcmp(s->rep.faces, before->rep.faces, size_t(s->rep.faceWords) * 4), 0);
  EXPECT_FALSE(samePoints(s, before));
  EXPECT_GT(s->box.xmax, before->box.xmax) << "the box follows";
  // A conversion keeps the record it is given, and both shapes are freed at the end, so fresh
  // needs a record of its own.
  GEN3D* fresh = PATCH_NURBS_to_REP3D_2(Affecter_Patch_NURBS(s->patch), 3, 3);
  EXPECT_TRUE(samePoints(s, fresh)) << "the facets are those of the edited patch";
  EXPECT_NE(s->rep.proj, nullptr);
  EXPECT_GE(garbyBlockSize(s->rep.proj), s->rep.nPoints * sizeof(PROJ3D));

  // New counts (an undo step putting back other counts) change the grid.
  s->rangeU = 1, s->rangeV = 2;
  // The sphere has 4 U spans and 2 V spans of non-zero length, so the new counts give 4 * 1 + 1 =
  // 5 by 2 * 2 + 1 = 5 samples.
  ASSERT_TRUE(Update_Forme_Topo_Diff(s));
  EXPECT_EQ(s->rep.nPoints, 5 * 5);
  EXPECT_GE(garbyBlockSize(s->rep.proj), 25 * sizeof(PROJ3D)) << "projected points follow the count";

  // A curve that becomes closed loses its last sample and its open bit.
  GEN3D* c = NURBS_to_REP3D_2(testCurve(2, zigzag(5), {}, testClampedKnots(5, 2, 0, 3)), 2);
  // Five points of degree 2 make 3 spans: 3 * 2 + 1 = 7 samples while the curve is open. Once its
  // ends meet, the repeated sample goes and 6 points with 6 edges remain.
  ASSERT_EQ(c->rep.nPoints, 7);
  *occurGetPoint(c, 4) = *occurGetPoint(c, 0);
  ASSERT_TRUE(Update_Forme_Topo_Diff(c));
  EXPECT_EQ(c->rep.nPoints, 6);
  EXPECT_EQ(c->rep.nEdges, 6);
  EXPECT_FALSE(c->status & GK_ST_OPEN);

  // What cannot be rebuilt stays as it was.
  c->curve->knots[2] = 99;  // decreasing knots
  // Read before the refused rebuild, which must leave the old points in place.
  const int32_t points = c->rep.nPoints;
  EXPECT_FALSE(Update_Forme_Topo_Diff(c));
  EXPECT_EQ(c->rep.nPoints, points);
  // A shape without a curve or patch record has nothing to be rebuilt from, and null is refused in
  // the same way.
  GEN3D* plain = makeFace({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  EXPECT_FALSE(Update_Forme_Topo_Diff(plain));
  EXPECT_FALSE(Update_Forme_Topo_Diff(nullptr));
  for (GEN3D* g : {s, before, fresh, c, plain}) Free_GEN3D(g);
}

TEST_F(NurbsConversion, ControlPolygons) {
  GEN3D* sphere = Update_Sphere_To_NURBS({1, 2, 3}, 5, 2);
  GEN3D* net = Poly_Ctrl(sphere);
  ASSERT_NE(net, nullptr);
  // The whole status is compared, so the net must not carry the shown bit or any other.
  EXPECT_EQ(net->status, uint32_t(GK_KIND_WIRE));
  EXPECT_EQ(net->rep.nPoints, 45);
  // The sphere has 9 rows of 5 control points: 9 * 4 = 36 edges along the rows and 5 * 8 = 40
  // along the columns.
  EXPECT_EQ(net->rep.nEdges, 76);
  for (int32_t i = 0; i < 45; i++) EXPECT_TRUE(Egal_POINT3D_xx(net->rep.points[i], sphere->patch->control[i], 0));
  // Along a row (V), then along a column (U).
  EXPECT_EQ(net->rep.edges[0], 0);
  EXPECT_EQ(net->rep.edges[1], 1);
  // The 36 row edges come first, two indices each, so the first column edge starts at index 72. It
  // joins point 0 to point 5, the start of the next row.
  EXPECT_EQ(net->rep.edges[2 * 36], 0);
  EXPECT_EQ(net->rep.edges[2 * 36 + 1], 5);

  GEN3D* curve = NURBS_to_REP3D_2(testCurve(2, zigzag(6), {}, testClampedKnots(6, 2, 0, 4)), 5);
  GEN3D* polygon = Poly_Ctrl(curve);
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(polygon->status, uint32_t(GK_KIND_CURVE | GK_ST_OPEN));
  EXPECT_EQ(polygon->rep.nPoints, 6);
  EXPECT_EQ(polygon->rep.nEdges, 5);
  // zigzag puts point i at x = i, so this is the last control point.
  EXPECT_EQ(polygon->rep.points[5].x, 5);
  EXPECT_FLOAT_EQ(polygon->box.xmax, 5);

  // A curve shape made directly from points has no NURBS record, so it has no control polygon
  // either.
  GEN3D* plain = makeCurve({{0, 0, 0}, {1, 1, 1}}, true);
  EXPECT_EQ(Poly_Ctrl(plain), nullptr);
  EXPECT_EQ(Poly_Ctrl(nullptr), nullptr);
  for (GEN3D* g : {sphere, net, curve, polygon, plain}) Free_GEN3D(g);
}

// Replaces the shape's selection; the new array belongs to the shape. The pointer is cleared and
// the count set before the early return, so an empty selection leaves neither a freed pointer nor
// an old count.
void select(GEN3D* s, const std::vector<int32_t>& points) {
  Free(s->rep.selected);
  s->rep.selected = nullptr;
  s->rep.nSelected = int32_t(points.size());
  if (points.empty()) return;
  s->rep.selected = static_cast<int32_t*>(Alloc(points.size(), sizeof(int32_t)));
  std::copy(points.begin(), points.end(), s->rep.selected);
}

TEST_F(NurbsConversion, SpansTheSelectedControlPointsMove) {
  // Degree 2, 8 points: spans 2 .. 7; point i moves spans i .. i + 2.
  GEN3D* c = NURBS_to_REP3D_2(testCurve(2, zigzag(8), {}, testClampedKnots(8, 2, 0, 6)), 3);
  // Degree (2, 1), 5 x 3 points: U spans 2 .. 4, V spans 1 .. 2.
  GEN3D* p = PATCH_NURBS_to_REP3D_2(bumpy(2, 1, 5, 3), 2, 2);
  struct Case {
    const char* what;
    GEN3D* shape;
    std::vector<int32_t> selection;
    std::vector<int32_t> spans;  // {first, last} ranges, or {U, V} span pairs
    std::vector<int32_t> points;
  };
  // Spans are clipped to those of the curve, then merged when they overlap or touch. Points 1 and
  // 6 move spans 1 to 3 and 6 to 8, clipped to 2 to 3 and 6 to 7. Points 0 and 3 give 2 to 2 and 3
  // to 5, which join as 2 to 5. The points come back sorted, without repeats or indices outside
  // the curve. Patch point 7 is row 2, column 1: it moves U spans 2 to 4 and V spans 1 to 2,
  // listed with U varying fastest.
  const Case cases[] = {
      {"nothing selected", c, {}, {}, {}},
      {"the first point", c, {0}, {2, 2}, {0}},
      {"an inner point", c, {3}, {3, 5}, {3}},
      {"the last point", c, {7}, {7, 7}, {7}},
      {"two apart", c, {1, 6}, {2, 3, 6, 7}, {1, 6}},
      {"overlapping", c, {4, 2}, {2, 6}, {2, 4}},
      {"touching", c, {0, 3}, {2, 5}, {0, 3}},
      {"repeats and strays", c, {5, 1, 5, 99, -1}, {2, 3, 5, 7}, {1, 5}},
      {"a patch corner", p, {0}, {2, 1}, {0}},
      {"a patch's middle point", p, {2 * 3 + 1}, {2, 1, 3, 1, 4, 1, 2, 2, 3, 2, 4, 2}, {7}},
      {"a patch's last point", p, {14}, {4, 2}, {14}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    select(k.shape, k.selection);
    int32_t *second = nullptr, *first = nullptr;
    // Starting at -1 shows whether the call sets the counts at all, since 0 is a valid answer.
    int32_t secondCount = -1, firstCount = -1;
    Update_Occur_Limit(k.shape, &second, &secondCount, &first, &firstCount);
    // Each range or pair takes two integers, hence twice the count. The max keeps a count left at
    // -1 from forming an invalid range.
    EXPECT_EQ(std::vector<int32_t>(second, second + 2 * std::max(secondCount, 0)), k.spans);
    EXPECT_EQ(std::vector<int32_t>(first, first + std::max(firstCount, 0)), k.points);
    // Both result arrays belong to the caller, so they are freed on each round.
    Free(second);
    Free(first);
  }
  GEN3D* plain = makeCurve({{0, 0, 0}, {1, 1, 1}}, true);
  select(plain, {0, 1});
  // A deliberately bogus pointer that is not dereferenced here. The call must overwrite it with
  // null even though the shape has no spans to report.
  int32_t* second = reinterpret_cast<int32_t*>(1);
  int32_t count = 5;
  // The last two outputs may be null when the caller does not want the list of points.
  Update_Occur_Limit(plain, &second, &count, nullptr, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(count, 0);
  for (GEN3D* g : {c, p, plain}) Free_GEN3D(g);
}

}  // namespace
