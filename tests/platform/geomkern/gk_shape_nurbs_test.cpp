// Tests of shapes that carry a NURBS curve or patch: copies, equality, pool
// moves, occurrences and frees treat the record as part of the shape.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_occur.h"
#include "gk_shape_fixture.h"
#include "support/testnurbs.h"

namespace {

// One kind of NURBS shape, seen through what the tests need of it.
struct NurbsShape {
  std::string name;
  GEN3D* (*make)(void);
  POINT3D* (*control)(GEN3D*);
  int32_t (*count)(const GEN3D*);
  double* (*weights)(GEN3D*);
  bool (*equal)(const GEN3D*, const GEN3D*);
  std::vector<const void*> (*blocks)(const GEN3D*);  // every block of its record
  POINT3D (*evaluate)(const GEN3D*);
};

// A facet or curve shape with a few sample points of its own, fewer or more
// than its control points, so occurrences cannot be the facet points by luck.
GEN3D* withSamples(uint32_t kind, int samples) {
  GEN3D* s = Init_GEN3D(kind, nullptr);
  for (int i = 0; i < samples; i++) Cree_point_forme(s, {float(i), float(i % 3), 0});
  return s;
}

GEN3D* makeCurveShape() {
  GEN3D* s = withSamples(GK_KIND_CURVE | GK_ST_OPEN, 17);
  s->curve = testCircle(2, {1, 2, 3});
  for (int32_t i = 0; i < s->curve->nKnots; i++) s->curve->knotPoints[i] = {float(i), 1, 1};
  return s;
}

GEN3D* makePatchShape() {
  GEN3D* s = withSamples(GK_KIND_FACETS, 5);
  std::vector<POINT3D> control;
  for (int i = 0; i < 4; i++) {
    for (int j = 0; j < 3; j++) control.push_back({float(i), float(j), float(i * j)});
  }
  s->patch = testPatch(2, 1, 4, 3, control, {1, 2, 1, 1, 0.5, 1, 1, 1, 3, 1, 1, 1},
                       testClampedKnots(4, 2, 0, 2), testClampedKnots(3, 1, 0, 2));
  return s;
}

const NurbsShape kShapes[] = {
    {"curve", makeCurveShape, [](GEN3D* s) { return s->curve->control; },
     [](const GEN3D* s) { return s->curve->nControl; }, [](GEN3D* s) { return s->curve->weights; },
     [](const GEN3D* a, const GEN3D* b) { return Equal_NURBS(a->curve, b->curve); },
     [](const GEN3D* s) {
       const NURBS* c = s->curve;
       return std::vector<const void*>{c, c->knots, c->weights, c->control, c->knotPoints};
     },
     [](const GEN3D* s) { return Calcul_Point_Segment_NURBS(s->curve, 4, 1.5); }},
    {"patch", makePatchShape, [](GEN3D* s) { return s->patch->control; },
     [](const GEN3D* s) { return s->patch->rows * s->patch->cols; }, [](GEN3D* s) { return s->patch->weights; },
     [](const GEN3D* a, const GEN3D* b) { return Equal_PATCH_NURBS(a->patch, b->patch); },
     [](const GEN3D* s) {
       const Patch_NURBS* p = s->patch;
       return std::vector<const void*>{p, p->knotsU, p->knotsV, p->control, p->weights};
     },
     [](const GEN3D* s) { return Calcul_Point_Patch_NURBS(s->patch, 3, 2, 1.25, 1.5); }},
};

bool samePoint(POINT3D a, POINT3D b) { return std::memcmp(&a, &b, sizeof a) == 0; }

using NurbsShapes = ShapeTest;

TEST_F(NurbsShapes, CopyIsDeepAndEqualUntilOneWeightChanges) {
  for (const NurbsShape& k : kShapes) {
    SCOPED_TRACE(k.name);
    GEN3D* source = k.make();
    GEN3D* copy = Copy_GEN3D(source);
    ASSERT_TRUE(copy->curve || copy->patch) << "the copy carries no NURBS record";
    const std::vector<const void*> a = k.blocks(source), b = k.blocks(copy);
    for (size_t i = 0; i < a.size(); i++) EXPECT_NE(a[i], b[i]) << "block " << i << " is shared";
    EXPECT_TRUE(k.equal(source, copy));
    EXPECT_TRUE(samePoint(k.evaluate(source), k.evaluate(copy)));
    if (copy->curve) {
      // The knot-point cache travels with a copy but is no part of equality.
      EXPECT_TRUE(samePoint(copy->curve->knotPoints[5], source->curve->knotPoints[5]));
      copy->curve->knotPoints[5].x += 1;
      EXPECT_TRUE(k.equal(source, copy));
    }

    const POINT3D before = k.control(source)[1];
    occurGetPoint(copy, 1)->x += 0.5f;
    EXPECT_TRUE(samePoint(k.control(source)[1], before)) << "moving the copy's point moved the source";
    EXPECT_FALSE(k.equal(source, copy));
    occurGetPoint(copy, 1)->x -= 0.5f;
    EXPECT_TRUE(k.equal(source, copy));

    k.weights(copy)[k.count(copy) - 1] *= 1.5;
    EXPECT_FALSE(k.equal(source, copy));
    EXPECT_FALSE(k.equal(copy, source));
    Free_GEN3D(copy);
    Free_GEN3D(source);
  }
  EXPECT_TRUE(Equal_NURBS(nullptr, nullptr));
  EXPECT_TRUE(Equal_PATCH_NURBS(nullptr, nullptr));
  EXPECT_EQ(Affecter_NURBS(nullptr), nullptr);
  EXPECT_EQ(Affecter_Patch_NURBS(nullptr), nullptr);
  Free_NURBS(nullptr);
  Free_Patch_NURBS(nullptr);
}

TEST_F(NurbsShapes, MovedToAnotherPoolTheRecordOutlivesTheFirst) {
  for (const NurbsShape& k : kShapes) {
    SCOPED_TRACE(k.name);
    GarbyPool* tool = garbyNew();
    GarbyPool* caller = garbyNew();
    gGarbage = tool;
    GEN3D* shape = k.make();
    GEN3D* copy = Copy_GEN3D(shape);  // a copy made in a pool lives there too
    for (const void* b : k.blocks(copy)) EXPECT_EQ(garbyPoolOf(b), tool);
    Free_GEN3D(copy);
    const POINT3D point = k.evaluate(shape);
    GEN3D* reference;
    {
      GarbySafeScope outside;
      reference = Copy_GEN3D(shape);
    }

    garbyValidGEN3D(shape, caller);
    for (const void* b : k.blocks(shape)) EXPECT_EQ(garbyPoolOf(b), caller);
    garbyFlushMemory(tool);
    EXPECT_TRUE(k.equal(shape, reference));
    EXPECT_TRUE(samePoint(k.evaluate(shape), point));

    garbyValidGEN3D(shape, nullptr);
    garbyRemove(caller);
    k.control(shape)[0].z += 1;  // ASan: the blocks are alive
    EXPECT_FALSE(k.equal(shape, reference));
    gGarbage = nullptr;
    garbyRemove(tool);
    Free_GEN3D(reference);
    Free_GEN3D(shape);
  }
}

TEST_F(NurbsShapes, OccurrencesAreTheControlPointsAndMarksFollowThem) {
  for (const NurbsShape& k : kShapes) {
    SCOPED_TRACE(k.name);
    GEN3D* shape = k.make();
    const int32_t n = k.count(shape);
    ASSERT_NE(n, shape->rep.nPoints);
    EXPECT_EQ(occurGetMax(shape), n);
    for (int32_t i = 0; i < n; i++) EXPECT_EQ(occurGetPoint(shape, i), &k.control(shape)[i]) << i;
    EXPECT_EQ(occurGetPoint(shape, n), nullptr);
    EXPECT_EQ(occurGetPoint(shape, -1), nullptr);
    if (shape->patch) {
      // Row 2, column 1 of a patch of three columns is point 7.
      EXPECT_EQ(occurGetPoint(shape, 2 * 3 + 1)->y, 1.0f);
      EXPECT_EQ(occurGetPoint(shape, 2 * 3 + 1)->x, 2.0f);
    }

    // Marks sized for the facet points are fitted to the control points,
    // and selections past the control points are dropped.
    REP3D& r = shape->rep;
    r.marks = static_cast<uint8_t*>(Alloc(size_t(r.nPoints), 1));
    r.marks[2] = 1;
    r.selected = static_cast<int32_t*>(Alloc(2, sizeof(int32_t)));
    r.selected[0] = 2, r.selected[1] = n + 1;
    r.nSelected = 2;
    Update_Forme(shape);
    EXPECT_EQ(garbyBlockSize(r.marks), size_t(n));
    EXPECT_EQ(r.marks[2], 1);
    EXPECT_EQ(r.nSelected, 1);
    GEN3D* copy = Copy_GEN3D(shape);
    EXPECT_EQ(garbyBlockSize(copy->rep.marks), size_t(n));

    // Point numbers over a group count control points: the member after
    // the NURBS shape starts at n.
    GEN3D* group = makeGroup({copy, makeFace({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})});
    int32_t before = 0;
    for (GEN3D* m : walkOrder(group)) {
      if (m == copy->nextSibling) {
        EXPECT_EQ(before, n);
      }
      before += occurGetMax(m);
    }
    Free_GEN3D(group);
    Free_GEN3D(shape);
  }
}

}  // namespace
