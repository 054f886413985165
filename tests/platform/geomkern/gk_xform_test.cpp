// Moving, turning and scaling shapes: the rotation sense, the angles the
// rotate tool hands over, point selections, groups, and refusals.
#include "geomkern/gk_xform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "geomkern/gk_curve.h"
#include "geomkern/gk_nurbs.h"
#include "geomkern/gk_nurbs_shape.h"
#include "geomkern/gk_prim.h"
#include "geomkern/gk_vec.h"
#include "gk_shape_fixture.h"
#include "support/testnurbs.h"

namespace {

// Applies moves, offsets, turns and scales to small shapes and compares the outcome with points
// worked out separately. The transforms change a record in place, so tests that need the old
// points copy them before the call. Three tests loop over transforms(), which pairs a function
// that changes a whole record with one that maps a single point; the first is applied and the
// second gives the expected result. NURBS records need two checks: their control points against
// the point map, and their samples against a new conversion of the changed control points.
void expectNear(POINT3D got, POINT3D want, double eps = 1e-4) {
  EXPECT_NEAR(got.x, want.x, eps);
  EXPECT_NEAR(got.y, want.y, eps);
  EXPECT_NEAR(got.z, want.z, eps);
}

// Compares without tolerance, for points a transform must leave alone and for turns and mirrors
// whose arithmetic is exact.
void expectSame(POINT3D got, POINT3D want) {
  EXPECT_EQ(got.x, want.x);
  EXPECT_EQ(got.y, want.y);
  EXPECT_EQ(got.z, want.z);
}

// The index runs 0, 1, 2 for x, y, z, as gkPlaneAxes hands it out; it is not the axis code 1, 2, 3
// that Rotate_GEN3D takes.
POINT3D unitAxis(int i) { return {i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, i == 2 ? 1.0f : 0.0f}; }

float coord(POINT3D p, int i) { return i == 0 ? p.x : i == 1 ? p.y : p.z; }

// The axis code a turn in working plane `plane` uses: z, y, x for 4, 5, 6.
int axisOfPlane(int plane) { return 7 - plane; }

// A box holding exactly the points of one record.
void expectBoxOfPoints(const GEN3D* s) {
  // The box is worked out again into a local and compared byte by byte, so one left over from
  // before the transform fails, and so does one that is merely close.
  BOX b;
  Limit_GEN3D(s, &b);
  EXPECT_EQ(std::memcmp(&b, &s->box, sizeof b), 0) << "the box was not updated";
}

using Transform = ShapeTest;

TEST_F(Transform, QuarterTurnMapsTheSecondAxisOntoTheFirstExactly) {
  const POINT3D c{3, -2, 5};
  for (int axis : {1, 2, 3}) {
    SCOPED_TRACE(axis);
    int a, b;
    // 7 - n is its own inverse, so axisOfPlane also turns an axis code into its plane: axis 1
    // gives plane 6 and axis 3 gives plane 4.
    gkPlaneAxes(axisOfPlane(axis), &a, &b, nullptr);
    GEN3D* s = makeCurve({Add3D(c, unitAxis(b))}, true);
    // Sine 1 and cosine 0 are passed as literals. std::cos of a rounded quarter turn is not
    // exactly 0, and the exact comparison below would then fail.
    ASSERT_TRUE(Rotate_GEN3D(s, c, 1.0, 0.0, axis));
    expectSame(s->rep.points[0], Add3D(c, unitAxis(a)));
    ASSERT_TRUE(Rotate_GEN3D(s, c, -1.0, 0.0, axis));  // and back
    expectSame(s->rep.points[0], Add3D(c, unitAxis(b)));
    Free_GEN3D(s);
  }
}

TEST_F(Transform, ProtractorQuarterTurnsCarryARingIntoTheNewPlane) {
  // The rotate tool turns its ring when the working plane changes.
  struct Case {
    // Planes are numbered 4 to 6 and axes 1 to 3. The cosine is 0 in all cases, so the sign of the
    // sine alone gives the sense of the quarter turn.
    int from, to, axis;
    double sine;
  };
  // The turn is about the axis both planes contain, which works out as from + to - 8: planes 6 and
  // 4 share axis 2, planes 6 and 5 share axis 3. Going back uses the same axis with the opposite
  // sine.
  const Case cases[] = {{6, 4, 2, 1}, {5, 4, 1, 1}, {4, 5, 1, -1}, {6, 5, 3, -1}, {5, 6, 3, 1}, {4, 6, 2, -1}};
  const POINT3D c{1, 2, 3};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.from << " to " << k.to);
    int b, n;
    gkPlaneAxes(k.from, nullptr, &b, nullptr);
    // The ring passes through a point 4 units from the centre along the plane's second axis. The
    // array is the test's to free, once its 16 points have been added to the record.
    POINT3D* pts = Get_cercle3D(c, Add3D(c, Mul3D(unitAxis(b), 4)), 16, k.from);
    GEN3D* ring = Init_GEN3D(GK_KIND_WIRE, nullptr);
    for (int i = 0; i < 16; i++) Cree_point_forme(ring, pts[i]);
    Free(pts);
    ASSERT_TRUE(Rotate_GEN3D(ring, c, k.sine, 0.0, k.axis));
    gkPlaneAxes(k.to, nullptr, nullptr, &n);
    // A point lies in the new plane when its coordinate along that plane's normal equals the
    // centre's.
    for (int i = 0; i < 16; i++) EXPECT_NEAR(coord(ring->rep.points[i], n), coord(c, n), 1e-5) << i;
    Free_GEN3D(ring);
  }
}

TEST_F(Transform, DraggedAnglesTurnTheStartOntoTheEnd) {
  struct Case {
    int plane;
    POINT3D start, end;
  };
  const POINT3D c{10, 20, 30};
  // Offsets from the centre of equal length, in each plane and quadrant.
  const Case cases[] = {
      {4, {3, 4, 0}, {-4, 3, 0}}, {4, {5, 0, 0}, {0, -5, 0}}, {4, {-3, -4, 0}, {4, -3, 0}},
      {5, {3, 0, 4}, {-4, 0, 3}}, {5, {0, 0, 5}, {5, 0, 0}},  {5, {-5, 0, 0}, {3, 0, -4}},
      {6, {0, 3, 4}, {0, -4, 3}}, {6, {0, 5, 0}, {0, 0, -5}}, {6, {0, -3, -4}, {0, 5, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "plane " << k.plane << " from " << k.start.x << "," << k.start.y << ","
                                    << k.start.z);
    const POINT3D s = k.start, e = k.end;
    // The kernel's way: 2 pi minus the angle Angle_2D measures from s to e.
    const double viaAngle2D = GK_2PI - Angle_2D(s, e, k.plane);
    // The rotate tool's needle formulas, from the two components in each plane.
    double viaNeedle;
    // The positive sense carries the second axis onto the first, so the end's angle is taken from
    // the start's. In plane 4, (5,0,0) to (0,-5,0) is a quarter turn with sine 1.
    if (k.plane == 4) {
      viaNeedle = Satan2(s.y, s.x) - Satan2(e.y, e.x);
    } else if (k.plane == 5) {
      viaNeedle = Satan2(s.z, s.x) - Satan2(e.z, e.x);
    } else {
      // Here y comes first and z second, which measures the angle from the plane's other axis and
      // so in the opposite sense. The subtraction is swapped to keep the sign.
      viaNeedle = Satan2(e.y, e.z) - Satan2(s.y, s.z);
    }
    // The two angles may differ by a full turn without harm, since only their sine and cosine are
    // used.
    for (double angle : {viaAngle2D, viaNeedle}) {
      // A new one-point shape for each angle, because the turn before has already moved the last
      // one.
      GEN3D* shape = makeCurve({Add3D(c, s)}, true);
      ASSERT_TRUE(Rotate_GEN3D(shape, c, std::sin(angle), std::cos(angle), axisOfPlane(k.plane)));
      expectNear(shape->rep.points[0], Add3D(c, e));
      Free_GEN3D(shape);
    }
  }
}

// One transform as the tests apply it, and what it does to one point.
struct Case {
  const char* name;
  // Returns false when the transform refuses its values.
  std::function<bool(GEN3D*)> apply;
  std::function<POINT3D(POINT3D)> map;
  // True when the record's frame moves along with the points; false for the scale, which leaves
  // the frame where it was.
  bool frameFollows;
};

// The lambdas capture c by value because they outlive this function inside the returned vector.
std::vector<Case> transforms() {
  const POINT3D c{1, 1, 1};
  return {
      {"move", [](GEN3D* s) { return Move_GEN3D(s, {2, -3, 4}); },
       [](POINT3D p) { return Add3D(p, {2, -3, 4}); }, true},
      {"offset", [](GEN3D* s) { return Offset_GEN3D(s, {0, 0, -1}); },
       [](POINT3D p) { return Add3D(p, {0, 0, -1}); }, true},
      {"turn", [c](GEN3D* s) { return Rotate_GEN3D(s, c, std::sin(0.5), std::cos(0.5), 2); },
       [c](POINT3D p) { return gkRotatePoint(p, c, std::sin(0.5), std::cos(0.5), 2); }, true},
      {"scale", [c](GEN3D* s) { return Expand_GEN3D(s, c, {2, 0.5, -1}); },
       [c](POINT3D p) {
         // Scaling works on the offset from c, and the factor -1 mirrors z. For (0,3,0) about
         // (1,1,1) this gives x = 1 - 2 = -1, y = 1 + 1 = 2 and z = 1 + 1 = 2.
         return POINT3D{c.x + (p.x - c.x) * 2, c.y + (p.y - c.y) * 0.5f, c.z - (p.z - c.z)};
       },
       false},
  };
}

TEST_F(Transform, WithAPointSelectionOnlyTheSelectedPointsMove) {
  for (const Case& k : transforms()) {
    SCOPED_TRACE(k.name);
    GEN3D* quad = makeFace({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {0, 3, 2}});
    GEN3D* other = makeCurve({{9, 9, 9}, {8, 8, 8}}, true);
    // The unselected curve sits one group deeper, so the selection in quad has to hold it still
    // across nesting levels.
    GEN3D* group = makeGroup({quad, makeGroup({other})});
    // Points 1 and 3 selected; the list names point 3 twice.
    quad->rep.selected = static_cast<int32_t*>(Alloc(3, sizeof(int32_t)));
    // A transform applied once per list entry would move point 3 twice: the offset by -1 in z
    // would take it from 2 to 0 instead of 1.
    quad->rep.selected[0] = 1, quad->rep.selected[1] = 3, quad->rep.selected[2] = 3;
    quad->rep.nSelected = 3;
    quad->refPoint = {0, 3, 0};
    other->refPoint = {9, 9, 9};
    quad->frame[0] = {5, 5, 5};
    Update_Box_GEN3D(group);
    const std::vector<POINT3D> before(quad->rep.points, quad->rep.points + 4);

    ASSERT_TRUE(k.apply(group));
    for (int i = 0; i < 4; i++) {
      SCOPED_TRACE(i);
      if (i == 1 || i == 3) {
        expectNear(quad->rep.points[i], k.map(before[size_t(i)]));
      } else {
        expectSame(quad->rep.points[i], before[size_t(i)]);
      }
    }
    // One selection anywhere in the group limits the whole call, so a member without a selection
    // stays put, reference point included.
    expectSame(other->rep.points[0], {9, 9, 9});
    // The reference point travels with the selected points although it is not itself one of them.
    expectNear(quad->refPoint, k.map({0, 3, 0}));
    expectSame(other->refPoint, {9, 9, 9});
    expectSame(quad->frame[0], {5, 5, 5});  // the frame stays with the untouched rest
    expectBoxOfPoints(quad);
    expectBoxOfPoints(group);
    Free_GEN3D(group);
  }
}

TEST_F(Transform, WithoutSelectionTheWholeGroupMovesLightsAndFramesIncluded) {
  for (const Case& k : transforms()) {
    SCOPED_TRACE(k.name);
    GEN3D* face = makeFace({{0, 0, 0}, {2, 0, 0}, {0, 2, 1}});
    GEN3D* light = Init_GEN3D(GK_KIND_LIGHT, nullptr);
    light->light.position = {0, 5, 0};
    light->light.aim = {1, 0, 0};
    light->light.aperture = {1, 0, 1};
    GEN3D* group = makeGroup({face, makeGroup({light})});
    group->refPoint = {-1, -1, -1};
    face->refPoint = {0, 0, 0};
    light->refPoint = {0, 5, 0};
    const POINT3D frame1 = face->frame[1];

    ASSERT_TRUE(k.apply(group));
    expectNear(face->rep.points[0], k.map({0, 0, 0}));
    expectNear(face->rep.points[2], k.map({0, 2, 1}));
    expectNear(light->light.position, k.map({0, 5, 0}));
    // Aim and aperture are mapped as points, not as directions: the move by (2,-3,4) takes the aim
    // from (1,0,0) to (3,-3,4).
    expectNear(light->light.aim, k.map({1, 0, 0}));
    expectNear(light->light.aperture, k.map({1, 0, 1}));
    expectNear(group->refPoint, k.map({-1, -1, -1}));
    expectNear(light->refPoint, k.map({0, 5, 0}));
    expectNear(face->frame[1], k.frameFollows ? k.map(frame1) : frame1);
    expectBoxOfPoints(light);
    expectBoxOfPoints(group);
    Free_GEN3D(group);
  }
}

// The control points of a NURBS record, and the samples a fresh conversion
// of that record gives.
std::vector<POINT3D> controlsOf(const GEN3D* s) {
  // A record with a curve is read as a curve, otherwise as a patch of rows times cols points. The
  // result is a copy, so it still holds the old values after a transform.
  if (s->curve) return {s->curve->control, s->curve->control + s->curve->nControl};
  return {s->patch->control, s->patch->control + s->patch->rows * s->patch->cols};
}
std::vector<POINT3D> freshSamples(const GEN3D* s) {
  // Converting with the record's own ranges gives the same number of samples, so the two sets can
  // be compared index by index.
  GEN3D* fresh = s->curve ? NURBS_to_REP3D_2(Affecter_NURBS(s->curve), s->rangeU)
                          : PATCH_NURBS_to_REP3D_2(Affecter_Patch_NURBS(s->patch), s->rangeU, s->rangeV);
  std::vector<POINT3D> out(fresh->rep.points, fresh->rep.points + fresh->rep.nPoints);
  Free_GEN3D(fresh);
  return out;
}

TEST_F(Transform, ANurbsShapesControlPointsMoveAndItsSamplesFollow) {
  const std::vector<POINT3D> wave = {{0, 0, 0}, {1, 2, 0}, {2, -1, 1}, {3, 0, 0}, {4, 1, -1}};
  for (const Case& k : transforms()) {
    for (bool patch : {false, true}) {
      for (bool selection : {false, true}) {
        SCOPED_TRACE(testing::Message() << k.name << (patch ? " patch" : " curve")
                                        << (selection ? " selected" : " whole"));
        GEN3D* s = patch ? Update_Sphere_To_NURBS({1, 2, 3}, 5, 2)
                         : NURBS_to_REP3D_2(testCurve(3, wave, {}, testClampedKnots(5, 3, 0, 2)), 4);
        ASSERT_NE(s, nullptr);
        const std::vector<POINT3D> before = controlsOf(s);
        if (selection) {
          // On a NURBS record the selection counts control points, not samples: entry 1 means
          // control point 1.
          s->rep.selected = static_cast<int32_t*>(Alloc(1, sizeof(int32_t)));
          s->rep.selected[0] = 1;
          s->rep.nSelected = 1;
        }
        ASSERT_TRUE(k.apply(s));
        const std::vector<POINT3D> after = controlsOf(s);
        for (size_t i = 0; i < after.size(); i++) {
          SCOPED_TRACE(i);
          if (selection && i != 1) expectSame(after[i], before[i]);
          else expectNear(after[i], k.map(before[i]));
        }
        // Samples cannot be checked through the point map when a single control point moved, since
        // each sample may depend on several. Converting the changed control points again gives the
        // right answer in both cases.
        const std::vector<POINT3D> want = freshSamples(s);
        ASSERT_EQ(size_t(s->rep.nPoints), want.size());
        for (size_t i = 0; i < want.size(); i++) expectNear(s->rep.points[i], want[i], 2e-4);
        EXPECT_EQ(s->rep.nSelected, selection ? 1 : 0) << "the selection stays";
        expectBoxOfPoints(s);
        Free_GEN3D(s);
      }
    }
  }
}

TEST_F(Transform, NegativeScaleMirrorsPointsAndLeavesTheFaces) {
  GEN3D* s = makeFace({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  const std::vector<int32_t> faces(s->rep.faces, s->rep.faces + s->rep.faceWords);
  ASSERT_TRUE(Expand_GEN3D(s, {0, 0, 0}, {-1, 1, 1}));
  expectSame(s->rep.points[1], {-1, 0, 0});
  EXPECT_EQ(std::vector<int32_t>(s->rep.faces, s->rep.faces + s->rep.faceWords), faces);
  // The face now turns its back on +z: the caller inverts it.
  POINT3D n = ProduitVectorielTriangle(s->rep.points[0], s->rep.points[1], s->rep.points[2]);
  // Before the scale the normal is (1,0,0) x (0,1,0), along +z. Afterwards it is (-1,0,0) x
  // (0,1,0), along -z, because the corner order is unchanged.
  EXPECT_LT(n.z, 0);
  Free_GEN3D(s);
}

TEST_F(Transform, RefusedValuesChangeNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  GEN3D* s = makeFace({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  Update_Box_GEN3D(s);
  const std::vector<POINT3D> before(s->rep.points, s->rep.points + 3);
  const BOX box = s->box;
  // A single bad component refuses the whole call, even when the others are valid.
  EXPECT_FALSE(Move_GEN3D(s, {nan, 0, 0}));
  EXPECT_FALSE(Rotate_GEN3D(s, {0, 0, 0}, std::nan(""), 1, 3));
  // Sine 0 and cosine 1 would turn nothing, yet the centre still matters: subtracting infinity and
  // adding it back gives NaN.
  EXPECT_FALSE(Rotate_GEN3D(s, {0, inf, 0}, 0, 1, 3));
  // Axis codes run from 1 to 3, so 4 and 0 are the nearest values outside.
  EXPECT_FALSE(Rotate_GEN3D(s, {0, 0, 0}, 1, 0, 4));
  EXPECT_FALSE(Rotate_GEN3D(s, {0, 0, 0}, 1, 0, 0));
  EXPECT_FALSE(Expand_GEN3D(s, {0, 0, 0}, {1, inf, 1}));
  EXPECT_FALSE(Move_GEN3D(nullptr, {1, 0, 0}));
  for (int i = 0; i < 3; i++) expectSame(s->rep.points[i], before[size_t(i)]);
  EXPECT_EQ(std::memcmp(&box, &s->box, sizeof box), 0);
  Free_GEN3D(s);
}

}  // namespace
